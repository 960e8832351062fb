#ifndef FUZZ_FUZZINPUTS_H
#define FUZZ_FUZZINPUTS_H

// What each fuzz target does with one input; the tests replay the kept
// findings through the same functions. Every input starts from a freshly
// started player's world, so a finding replays on its own: an input that
// needs an earlier state carries it as earlier lines. The configuration
// reader and the robot model singletons must exist, with the repository
// root as working directory.

#include "Parser/Parser.h"
#include "RobotModel/Nao.h"
#include "Utilities/StaticModule.h"
#include "Utilities/XMLParser.h"
#include "WorldModel/WorldModel.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <libxml/tree.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace FuzzInputs
{
// The team the player is in; the recorded match messages name it.
const char* const OUR_TEAM = "Alpha";

// Views of a robot standing at (-4, 1) facing the opponent goal, head
// straight: three landmarks (it can localize), the ball, teammate 3 and
// opponent 2.
const char* const VIEW_LOCALIZED =
    "(See (F1R (pol 21.03 25.35 -1.47)) (F2R (pol 21.96 -30.07 -1.40)) (G1R (pol 19.00 0.15 0.79))"
    " (B (pol 2.29 -26.57 -12.56)) (P (team Alpha) (id 3) (head (pol 4.47 -116.57 -0.49)))"
    " (P (team Beta) (id 2) (head (pol 5.39 21.80 -0.40))))";
// Two landmarks and the ball: the robot cannot localize and falls back on
// what it heard.
const char* const VIEW_LOST =
    "(See (G2L (pol 12.68 -58.33 1.20)) (F2L (pol 17.69 -29.61 -1.85)) (B (pol 4.28 58.01 -6.57)))";

// The lines of `data`; the last one needs no line end.
inline std::vector<std::string> lines(const std::string& data)
{
    std::vector<std::string> result;
    std::size_t start = 0;
    while (start < data.size())
    {
        std::size_t end = data.find('\n', start);
        if (end == std::string::npos)
            end = data.size();
        result.push_back(data.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

// Streams that arrive in pieces (the debugger connection, the trainer
// pipe). The first line of such an input lists the sizes of the pieces in
// bytes (at most MAX_PIECE_SIZES numbers), used in turn until the stream is
// used up; the player runs one cycle after each piece, so a size of 0 is a
// cycle in which nothing arrives. Without a positive size the stream
// arrives whole. The last of at most MAX_PIECES pieces takes the rest, so
// that an input of tiny pieces does not run for long.
const std::size_t MAX_PIECE_SIZES = 16;
const std::size_t MAX_PIECES = 64;

inline std::vector<std::string> pieces(const std::string& sizesLine, const std::string& stream)
{
    std::vector<std::size_t> sizes;
    bool positive = false;
    for (const char* text = sizesLine.c_str(); sizes.size() < MAX_PIECE_SIZES;)
    {
        char* end = nullptr;
        const long long size = std::strtoll(text, &end, 10);
        if (end == text)
            break;
        text = end;
        sizes.push_back(size > 0 ? static_cast<std::size_t>(size) : 0);
        positive = positive || size > 0;
    }
    if (!positive)
        return {stream};
    std::vector<std::string> result;
    for (std::size_t at = 0; at < stream.size();)
    {
        const std::size_t left = stream.size() - at;
        const std::size_t size =
            result.size() + 1 == MAX_PIECES ? left : std::min(sizes[result.size() % sizes.size()], left);
        result.push_back(stream.substr(at, size));
        at += size;
    }
    return result;
}

// A world model as a just-started player of OUR_TEAM has it; the robot
// model forgets the joint angles of earlier inputs.
inline std::unique_ptr<WorldModel> freshWorld()
{
    StaticModule<Nao>::getInstance().mHingeJointSenseMap.clear();
    auto world = std::make_unique<WorldModel>();
    world->getFieldInfo()->SetOurTeamName(OUR_TEAM);
    world->getSelf()->Init();
    return world;
}

inline std::string timeMessage(int cycle)
{
    char text[48];
    std::snprintf(text, sizeof text, "(time (now %.2f))", 100.0 + 0.02 * cycle);
    return text;
}

// Perception target: one server message per line, each also read as a
// path-planner waypoint message. Gives the world as the input left it.
inline std::unique_ptr<WorldModel> perceptionMessages(const std::string& data)
{
    std::unique_ptr<WorldModel> world = freshWorld();
    for (const std::string& message : lines(data))
    {
        world->Update(message);
        world->mParser->parserWayPoints(message);
    }
    return world;
}

// Heard-message target. The first line is the own uniform number and side,
// "2 left" or "7 right" (a number outside 1 to 11 is taken as 2, a side
// other than right as left); every further line is the inside of one hear
// percept "(hear ...)", heard in turn while localized, while lost but
// seeing the ball, and without vision, so that every use of a heard report
// is reached.
inline void heardMessages(const std::string& data)
{
    const std::vector<std::string> input = lines(data);
    if (input.empty())
        return;
    int unum = std::atoi(input[0].c_str());
    if (unum < 1 || unum > PLAYERS_PER_TEAM)
        unum = 2;
    const char* side = input[0].find("right") != std::string::npos ? "right" : "left";
    std::unique_ptr<WorldModel> world = freshWorld();
    world->Update(timeMessage(0) + "(GS (unum " + std::to_string(unum) + ") (team " + side
                  + ") (t 0.00) (pm BeforeKickOff))");
    const char* const views[] = {VIEW_LOCALIZED, VIEW_LOST, ""};
    for (std::size_t cycle = 1; cycle < input.size(); ++cycle)
        world->Update(timeMessage(static_cast<int>(cycle)) + "(GS (t 1.00) (pm PlayOn))" + views[cycle % 3] + "(hear "
                      + input[cycle] + ")");
}

// Absolute paths of the elements of the shipped configuration that hold a
// value: every key the player reads.
inline const std::vector<std::string>& shippedKeys()
{
    static std::vector<std::string> keys;
    if (!keys.empty())
        return keys;
    std::set<std::string> seen;
    xmlDocPtr doc = xmlReadFile("Configs/configure.xml", nullptr, XML_PARSE_NONET);
    std::vector<std::pair<xmlNodePtr, std::string>> pending;
    if (doc != nullptr && xmlDocGetRootElement(doc) != nullptr)
        pending.emplace_back(xmlDocGetRootElement(doc), "");
    while (!pending.empty())
    {
        const auto [node, parent] = pending.back();
        pending.pop_back();
        const std::string path = parent + "/" + reinterpret_cast<const char*>(node->name);
        bool leaf = true;
        for (xmlNodePtr child = node->children; child != nullptr; child = child->next)
            if (child->type == XML_ELEMENT_NODE)
            {
                leaf = false;
                pending.emplace_back(child, path);
            }
        if (leaf && seen.insert(path).second)
            keys.push_back(path);
    }
    xmlFreeDoc(doc);
    return keys;
}

// Configuration target: the input is the configuration file, written to
// `scratchPath` and read by the configuration singleton. Every value the
// file holds for a key of the shipped configuration is looked up (each
// occurrence of a repeated key) and converted all four ways. When every key
// has a value, a world model is built on the file's field dimensions and
// takes a localizing message; the result tells whether it was.
//
// A lookup of a key without a value ends the player by design, so only
// keys whose element has content are looked up; the reader itself answers
// that through the count of the element's child nodes.
inline bool configuration(const std::string& data, const std::string& scratchPath)
{
    {
        std::ofstream file(scratchPath, std::ios::binary | std::ios::trunc);
        file.write(data.data(), static_cast<std::streamsize>(data.size()));
    }
    XMLParser& config = StaticModule<XMLParser>::getInstance();
    config.readXMLFile(scratchPath);
    // The player reads the first occurrence of every key.
    bool everyKey = true;
    for (const std::string& key : shippedKeys())
    {
        const int count = config.getXMLValueCount(key.c_str());
        everyKey = everyKey && count > 0;
        for (int i = 0; i < count; ++i)
        {
            const std::string content = "(" + key + ")[" + std::to_string(i + 1) + "]/node()";
            if (config.getXMLValueCount(content.c_str()) == 0)
            {
                everyKey = everyKey && i > 0;
                continue;
            }
            const Str& value = config.getXMLValue(key.c_str(), i);
            static_cast<void>(value.asBool());
            static_cast<void>(value.asInt());
            static_cast<void>(value.asFloat());
            static_cast<void>(value.asString());
        }
    }
    if (!everyKey)
        return false;
    std::unique_ptr<WorldModel> world = freshWorld();
    world->Update(timeMessage(0) + "(GS (unum 2) (team left) (t 0.00) (pm BeforeKickOff))");
    world->Update(timeMessage(1) + "(GS (t 1.00) (pm PlayOn))" + VIEW_LOCALIZED);
    return true;
}
} // namespace FuzzInputs

#endif
