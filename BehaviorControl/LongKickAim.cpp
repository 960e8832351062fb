#include "BehaviorControl/LongKickAim.h"

#include "Action/ConfigurationRow.h"
#include "Action/LongKickChoice.h"
#include "Utilities/XMLParser.h"
#include <iostream>
#include <string>
#include <vector>

namespace
{
const char* const KEYS = "/Vorant/Shooting/";

// The window "nearest farthest" of key `name` around `wanted`: `wanted`
// moves to its middle, `tolerance` becomes half its width. A window that
// is not two numbers, the first not above the second, is reported and
// taken as empty.
void readWindow(XMLParser& parser, const std::string& name, float& wanted, float& tolerance)
{
    std::vector<float> row;
    std::string error;
    if (!ReadConfigurationRow(parser, KEYS + name, 2, row, error) || row[0] > row[1])
    {
        std::cerr << "(Shooting) ERROR: " << name << " is not a window of two numbers, the nearer first"
                  << (error.empty() ? "" : ": ") << error << std::endl;
        tolerance = 0.0f;
        return;
    }
    wanted += (row[0] + row[1]) / 2.0f;
    tolerance = (row[1] - row[0]) / 2.0f;
}
} // namespace

LongKickAim LongKickAim::FromConfiguration(XMLParser& parser, int robotType)
{
    const LongKickChoice kick = ReadLongKickChoice(parser, robotType);
    LongKickAim aim;
    aim.enabled = kick.mEnabled;
    aim.wanted.ahead = kick.mSet.mBallAhead;
    aim.wanted.inward = kick.mSet.mBallInward;
    aim.kickCycles = kick.mSet.TotalCycles();
    readWindow(parser, "AheadWindow/Type" + std::to_string(robotType), aim.wanted.ahead, aim.tolerance.ahead);
    readWindow(parser, "InwardWindow", aim.wanted.inward, aim.tolerance.inward);
    aim.headingTolerance = parser.getXMLValue((std::string(KEYS) + "HeadingTolerance").c_str(), 0).asFloat();
    aim.stillCycles = parser.getXMLValue((std::string(KEYS) + "StillCycles").c_str(), 0).asInt();
    aim.faceWayMost = parser.getXMLValue((std::string(KEYS) + "FaceWayMost").c_str(), 0).asFloat();
    return aim;
}
