#include "Support/DrawingCapture.h"
#include "Support/DrawingDatagram.h"
#include "Support/RecordedReplay.h"
#include "WorldModel/FixtureReplay.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace
{
typedef DrawingDatagram DD;

const char* const LAYERS[] = {"pose", "ball", "role", "target", "path"};

// One drawing: the datagrams of each layer, its swap left out.
struct Drawing
{
    std::vector<std::vector<DD>> layers;
};

// Splits the datagrams of a player into drawings: each of the five sets in
// turn, a set ended by its swap. Failures are reported to the running test.
std::vector<Drawing> drawingsOf(const std::vector<std::string>& datagrams, const std::string& prefix)
{
    std::vector<Drawing> drawings;
    Drawing current;
    std::vector<DD> layer;
    for (const std::string& datagram : datagrams)
    {
        const DD read = readDrawingDatagram(datagram);
        const std::string expectedSet = prefix + LAYERS[current.layers.size()];
        EXPECT_EQ(read.set, expectedSet) << "drawing " << drawings.size();
        if (read.kind != DD::DD_SWAP)
        {
            layer.push_back(read);
            continue;
        }
        current.layers.push_back(layer);
        layer.clear();
        if (current.layers.size() == sizeof(LAYERS) / sizeof(LAYERS[0]))
        {
            drawings.push_back(current);
            current = Drawing();
        }
    }
    EXPECT_TRUE(current.layers.empty() && layer.empty()) << "the last drawing is incomplete";
    return drawings;
}

float median(std::vector<float> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Messages from this line on show a settled robot.
const int SETTLED_LINE = 60;
} // namespace

// A player of the right team replays its recorded messages with drawing on:
// it draws once for each view, and what it draws of its pose and the ball
// lies where the server had them (the monitor's frame is the left team's,
// as the recorded truth is).
TEST(DrawingReplay, ARightPlayerDrawsItsBeliefsWhereTheServerHadThem)
{
    const std::vector<RecordedCycle> cycles = loadRecording("match_3v3_right2");
    std::vector<std::string> messages;
    for (const RecordedCycle& cycle : cycles)
        messages.push_back(cycle.message);
    DrawingCapture capture;
    replay(messages, {"-t=Beta", "-u=2"}, "(init (unum 2)(teamname Beta))",
           {{"<Enabled>False</Enabled>\n    <Host>", "<Enabled>True</Enabled>\n    <Host>"},
            {"<Port>32769</Port>", "<Port>" + std::to_string(capture.port()) + "</Port>"}});
    const std::vector<Drawing> drawings = drawingsOf(capture.datagrams(300), "Beta.2.");

    // The first three messages answer the registrations; the cycle loop
    // draws at each view after them.
    std::vector<const RecordedCycle*> views;
    for (std::size_t i = 3; i < cycles.size(); ++i)
        if (cycles[i].message.find("(See") != std::string::npos)
            views.push_back(&cycles[i]);
    ASSERT_EQ(drawings.size(), views.size());

    std::vector<float> poseErrors, headingErrors, ballErrors;
    int withTarget = 0, named = 0;
    for (std::size_t k = 0; k < drawings.size(); ++k)
    {
        const RecordedCycle& truth = *views[k];
        const std::vector<DD>& pose = drawings[k].layers[0];
        const std::vector<DD>& ball = drawings[k].layers[1];
        const std::vector<DD>& role = drawings[k].layers[2];
        ASSERT_EQ(pose.size(), 2u);
        ASSERT_EQ(pose[1].kind, DD::DD_LINE);
        ASSERT_EQ(role.size(), 1u);
        named += role[0].text != "none";
        withTarget += !drawings[k].layers[3].empty() && !drawings[k].layers[4].empty();
        if (truth.line < SETTLED_LINE || !truth.hasPose)
            continue;
        const std::vector<float>& line = pose[1].numbers;
        poseErrors.push_back((Vector2f(line[0], line[1]) - truth.pose.xy()).Length());
        const float heading = gRadToDeg(std::atan2(line[4] - line[1], line[3] - line[0]));
        headingErrors.push_back(gAbs(gNormalizeDeg(heading - truth.heading)));
        if (!ball.empty())
            ballErrors.push_back((Vector2f(ball[0].numbers[0], ball[0].numbers[1]) - truth.ball.xy()).Length());
    }
    ASSERT_GT(poseErrors.size(), 100u);
    ASSERT_GT(ballErrors.size(), 50u);
    EXPECT_LT(median(poseErrors), 0.1f);
    EXPECT_LT(median(headingErrors), 5.0f);
    EXPECT_LT(median(ballErrors), 0.15f);
    // Roles are assigned and the behaviour walks to points in play-on.
    EXPECT_GT(named, static_cast<int>(drawings.size()) / 2);
    EXPECT_GT(withTarget, 0);
    std::printf("%zu drawings: pose error median %.3f m, heading %.1f deg, ball %.3f m (%zu seen); %d with a "
                "walk target\n",
                drawings.size(), median(poseErrors), median(headingErrors), median(ballErrors), ballErrors.size(),
                withTarget);
}
