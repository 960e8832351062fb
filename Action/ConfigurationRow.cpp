/*
 * Turns configuration text into what the kick sets read with: a row of floats, and the path prefix
 * of a named set after its name is checked. Both functions fill their output only on success and
 * otherwise put the reason in `error`.
 */
#include "Action/ConfigurationRow.h"

#include "Utilities/XMLParser.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

bool ReadConfigurationRow(XMLParser& parser, const std::string& path, std::size_t expected,
                          std::vector<float>& row, std::string& error)
{
    const std::string text = parser.getXMLValue(path.c_str(), 0).asString();
    std::vector<float> read;
    const char* cursor = text.c_str();
    while (true)
    {
        // Blanks are skipped before the end test so that trailing ones never reach strtof. A blank
        // text gives an empty row, accepted when `expected` is 0.
        while (std::isspace(static_cast<unsigned char>(*cursor)))
            ++cursor;
        if (*cursor == '\0')
            break;
        char* end = nullptr;
        const float value = std::strtof(cursor, &end);
        // A number must stop at white space or the end of the text, so "12a" is refused rather
        // than read as 12.
        if (end == cursor || !(*end == '\0' || std::isspace(static_cast<unsigned char>(*end))))
        {
            error = path + " is \"" + text + "\", not numbers separated by spaces";
            return false;
        }
        read.push_back(value);
        cursor = end;
    }
    if (expected > 0 && read.size() != expected)
    {
        std::ostringstream out;
        out << path << " holds " << read.size() << " numbers, not " << expected;
        error = out.str();
        return false;
    }
    row = read;
    return true;
}

bool SetPath(const std::string& root, const std::string& set, std::string& path, std::string& error)
{
    bool valid = !set.empty();
    for (char c : set)
        valid = valid && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
    if (!valid)
    {
        error = "set name \"" + set + "\" is not letters, digits and '_'";
        return false;
    }
    path = root + set + "/";
    return true;
}
