#include "Support/JointCommands.h"
#include "Support/RecordedReplay.h"

#include <cmath>
#include <gtest/gtest.h>
#include <regex>

namespace
{
bool isPlayOn(const Exchange& e)
{
    return e.perception.find("(pm PlayOn)") != std::string::npos;
}

// The velocity a command gives one effector, NAN when it has none.
float velocity(const std::string& command, const std::string& effector)
{
    const std::regex element("\\(" + effector + " (-?[0-9.]+(e-?[0-9]+)?)\\)");
    std::smatch match;
    return std::regex_search(command, match, element) ? std::stof(match[1].str()) : NAN;
}

// The same messages with every sighting of the ball removed.
std::vector<std::string> withoutBall(std::vector<std::string> messages)
{
    static const std::regex ball("\\(B \\(pol [^)]*\\)\\)");
    for (std::string& message : messages)
        message = std::regex_replace(message, ball, "");
    return messages;
}

std::vector<Exchange> replayPlayOn(const std::vector<std::string>& messages)
{
    std::vector<Exchange> playOn;
    for (const Exchange& e : replay(messages, {"-t=Alpha", "-u=2"}, "(init (unum 2)(teamname Alpha))"))
        if (isPlayOn(e))
            playOn.push_back(e);
    return playOn;
}
} // namespace

// In play-on the behaviour, head control and action control run every cycle:
// every joint gets a finite velocity and the legs walk towards the ball.
TEST(PlayOnReplay, ChasingPlayerCommandsEveryJointEveryCycle)
{
    const std::vector<Exchange> playOn = replayPlayOn(recordedMessages("match_3v3_left2.txt"));
    ASSERT_GT(playOn.size(), 300u);
    int kneesMoving = 0;
    for (const Exchange& e : playOn)
    {
        EXPECT_EQ(countJointCommands(e.reply), 22u) << e.reply;
        EXPECT_EQ(e.reply.find("nan"), std::string::npos) << e.reply;
        EXPECT_EQ(e.reply.find("inf"), std::string::npos) << e.reply;
        if (velocity(e.reply, "lle4") != 0.0f)
            ++kneesMoving;
    }
    EXPECT_GT(kneesMoving, static_cast<int>(playOn.size()) / 2);
}

// With the ball out of sight the head scans: neck and head joints move,
// the neck to either side.
TEST(PlayOnReplay, HeadScansWhileTheBallIsOutOfSight)
{
    const std::vector<Exchange> playOn = replayPlayOn(withoutBall(recordedMessages("match_3v3_left2.txt")));
    ASSERT_GT(playOn.size(), 300u);
    int neckMoving = 0, headMoving = 0, neckLeft = 0, neckRight = 0;
    for (const Exchange& e : playOn)
    {
        EXPECT_EQ(countJointCommands(e.reply), 22u) << e.reply;
        const float neck = velocity(e.reply, "he1");
        const float head = velocity(e.reply, "he2");
        neckMoving += neck != 0.0f;
        headMoving += head != 0.0f;
        neckLeft += neck > 0.0f;
        neckRight += neck < 0.0f;
    }
    const int cycles = static_cast<int>(playOn.size());
    EXPECT_GT(neckMoving, cycles * 2 / 3);
    EXPECT_GT(headMoving, cycles / 2);
    EXPECT_GT(neckLeft, cycles / 4);
    EXPECT_GT(neckRight, cycles / 4);
}
