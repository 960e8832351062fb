#ifndef BENCH_RECORDEDCYCLES_H
#define BENCH_RECORDEDCYCLES_H

#include "WorldModel/WorldModel.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

// The largest recorded message of an 11 v 11 game (21 robots with all body
// parts, ball, four landmarks, three hear percepts).
inline std::string largestMessage()
{
    std::ifstream file(std::string(TARNWICK_SOURCE_DIR) + "/tests/fixtures/full_11v11_largest.txt");
    std::string line;
    std::string largest;
    while (std::getline(file, line))
        if (line.size() > largest.size())
            largest = line;
    return largest;
}

// Copies of `message` 0.02 s apart, so that no cycle looks like a time jump.
inline std::vector<std::string> successiveCycles(const std::string& message, int count)
{
    const std::size_t start = message.find("(now ") + 5;
    const std::size_t end = message.find(')', start);
    const double now = std::stod(message.substr(start, end - start));
    std::vector<std::string> cycles;
    for (int i = 0; i < count; ++i)
    {
        char time[32];
        std::snprintf(time, sizeof time, "%.2f", now + 0.02 * i);
        cycles.push_back(message.substr(0, start) + time + message.substr(end));
    }
    return cycles;
}

// Makes `world` a player of team "Alpha" of the recordings, on the left: the
// side arrives only in the first game state after the init, which the
// recording does not hold.
inline void joinRecordedGame(WorldModel& world)
{
    world.getFieldInfo()->SetOurTeamName("Alpha");
    world.getFieldInfo()->mTeamIndex = TI_LEFT;
    world.SetupVisionSenseMap();
}

#endif
