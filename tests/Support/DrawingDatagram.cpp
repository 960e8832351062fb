/*
 * Parses a drawing datagram by finding its first two bytes in a table of layouts, then reading
 * numbers, colour bytes and 0-ended strings in that order. The kind is set only after everything
 * has matched, so each earlier return yields DD_MALFORMED.
 */
#include "DrawingDatagram.h"

#include <cstdlib>

namespace
{
// The layout after the type and subtype bytes.
struct Layout
{
    char type;
    char subtype;
    DrawingDatagram::Kind kind;
    int numbers;
    int colorBytes;
    bool text;
};

const Layout LAYOUTS[] = {
    {0, 0, DrawingDatagram::DD_SWAP, 0, 0, false},   {1, 0, DrawingDatagram::DD_CIRCLE, 4, 3, false},
    {1, 1, DrawingDatagram::DD_LINE, 7, 3, false},   {1, 3, DrawingDatagram::DD_SPHERE, 4, 3, false},
    {2, 0, DrawingDatagram::DD_TEXT, 3, 3, true},
};

// The 0-ended string at `at`, moving past it; false without the 0 byte.
bool readString(const std::string& bytes, std::size_t& at, std::string& text)
{
    const std::size_t end = bytes.find('\0', at);
    if (end == std::string::npos)
        return false;
    text = bytes.substr(at, end - at);
    at = end + 1;
    return true;
}
} // namespace

DrawingDatagram readDrawingDatagram(const std::string& bytes)
{
    DrawingDatagram read;
    if (bytes.size() < 2)
        return read;
    for (const Layout& layout : LAYOUTS)
    {
        if (bytes[0] != layout.type || bytes[1] != layout.subtype)
            continue;
        std::size_t at = 2;
        // Covers the fixed-size part only: a circle needs 2 + 6 * 4 + 3 = 29 bytes before its
        // strings, whose ends readString checks.
        if (bytes.size() < at + 6 * layout.numbers + layout.colorBytes)
            return read;
        for (int i = 0; i < layout.numbers; ++i, at += 6)
        {
            const std::string number = bytes.substr(at, 6);
            char* end = nullptr;
            read.numbers.push_back(std::strtof(number.c_str(), &end));
            // All six characters must belong to the number: "   1.5" passes, "1.5   " does not. A
            // fresh result drops the numbers already read.
            if (end != number.c_str() + number.size())
                return DrawingDatagram();
        }
        for (int i = 0; i < layout.colorBytes; ++i)
            read.color.push_back(static_cast<unsigned char>(bytes[at++]));
        // The text precedes the set name, and bytes left over after the last 0 make the datagram
        // malformed.
        if ((layout.text && !readString(bytes, at, read.text)) || !readString(bytes, at, read.set)
            || at != bytes.size())
            return DrawingDatagram();
        read.kind = layout.kind;
        return read;
    }
    return read;
}
