#include "PlayerDrawings.h"

#include "Support/DrawingCapture.h"
#include "Support/DrawingDatagram.h"
#include "Support/ScratchConfiguration.h"
#include "WorldModel/TestWorld.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace
{
typedef DrawingDatagram DD;

// One datagram as expected: its set and kind, the numbers that place it
// (circle: centre; line: both ends; sphere, text: position) and the text.
struct Expected
{
    std::string set;
    DD::Kind kind;
    std::vector<float> place;
    std::string text;
};

// Places are compared to the 6-character precision of the protocol.
void expectDatagrams(const std::vector<std::string>& datagrams, const std::vector<Expected>& expected)
{
    ASSERT_EQ(datagrams.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE("datagram " + std::to_string(i) + " of " + expected[i].set);
        const DD read = readDrawingDatagram(datagrams[i]);
        EXPECT_EQ(read.kind, expected[i].kind);
        EXPECT_EQ(read.set, expected[i].set);
        EXPECT_EQ(read.text, expected[i].text);
        ASSERT_GE(read.numbers.size(), expected[i].place.size());
        for (std::size_t n = 0; n < expected[i].place.size(); ++n)
            EXPECT_NEAR(read.numbers[n], expected[i].place[n], 0.0015f) << "number " << n;
    }
}

PlayerDrawings::Belief leftForward()
{
    PlayerDrawings::Belief belief;
    belief.team = "Alpha";
    belief.unum = 2;
    belief.poseKnown = true;
    belief.position = Vector2f(1.0f, 2.0f);
    belief.heading = 90.0f;
    belief.ballKnown = true;
    belief.ball = Vector3f(3.0f, -1.0f, 0.04f);
    belief.role = 1;
    belief.walkPath = {Vector2f(2.0f, 2.0f), Vector2f(4.0f, 3.0f)};
    return belief;
}

// A perception of the given cycle, with a view or without.
std::string perception(int cycle, bool view)
{
    char text[80];
    std::snprintf(text, sizeof(text), "(time (now %.2f))%s", 10.0 + 0.02 * cycle, view ? "(See)" : "");
    return text;
}
} // namespace

// Lines lie 0.02 m above the grass, text 0.7 m up; the heading line is
// 0.4 m long.
TEST(PlayerDrawingsTest, ALeftPlayerDrawsEachLayerAndSwapsIt)
{
    expectDatagrams(PlayerDrawings::Datagrams(leftForward()),
                    {
                        {"Alpha.2.pose", DD::DD_CIRCLE, {1, 2}, ""},
                        {"Alpha.2.pose", DD::DD_LINE, {1, 2, 0.02f, 1, 2.4f, 0.02f}, ""},
                        {"Alpha.2.pose", DD::DD_SWAP, {}, ""},
                        {"Alpha.2.ball", DD::DD_SPHERE, {3, -1, 0.04f}, ""},
                        {"Alpha.2.ball", DD::DD_SWAP, {}, ""},
                        {"Alpha.2.role", DD::DD_TEXT, {1, 2, 0.7f}, "forward 1"},
                        {"Alpha.2.role", DD::DD_SWAP, {}, ""},
                        {"Alpha.2.target", DD::DD_CIRCLE, {4, 3}, ""},
                        {"Alpha.2.target", DD::DD_LINE, {1, 2, 0.02f, 4, 3, 0.02f}, ""},
                        {"Alpha.2.target", DD::DD_SWAP, {}, ""},
                        {"Alpha.2.path", DD::DD_LINE, {1, 2, 0.02f, 2, 2, 0.02f}, ""},
                        {"Alpha.2.path", DD::DD_LINE, {2, 2, 0.02f, 4, 3, 0.02f}, ""},
                        {"Alpha.2.path", DD::DD_SWAP, {}, ""},
                    });
}

// The monitor shows the field as the left team sees it: a right player's
// (1, 2) facing 30 degrees is (-1, -2) facing 210 degrees there, its
// heading line ending 0.4 m on at (-1 - 0.3464, -2 - 0.2).
TEST(PlayerDrawingsTest, ARightPlayerIsDrawnTurnedByHalfATurn)
{
    PlayerDrawings::Belief belief = leftForward();
    belief.team = "Beta";
    belief.unum = 1;
    belief.rightSide = true;
    belief.heading = 30.0f;
    belief.role = 0;
    belief.walkPath = {Vector2f(4.0f, 3.0f)};
    expectDatagrams(PlayerDrawings::Datagrams(belief),
                    {
                        {"Beta.1.pose", DD::DD_CIRCLE, {-1, -2}, ""},
                        {"Beta.1.pose", DD::DD_LINE, {-1, -2, 0.02f, -1.3464f, -2.2f, 0.02f}, ""},
                        {"Beta.1.pose", DD::DD_SWAP, {}, ""},
                        {"Beta.1.ball", DD::DD_SPHERE, {-3, 1, 0.04f}, ""},
                        {"Beta.1.ball", DD::DD_SWAP, {}, ""},
                        {"Beta.1.role", DD::DD_TEXT, {-1, -2, 0.7f}, "goalie"},
                        {"Beta.1.role", DD::DD_SWAP, {}, ""},
                        {"Beta.1.target", DD::DD_CIRCLE, {-4, -3}, ""},
                        {"Beta.1.target", DD::DD_LINE, {-1, -2, 0.02f, -4, -3, 0.02f}, ""},
                        {"Beta.1.target", DD::DD_SWAP, {}, ""},
                        {"Beta.1.path", DD::DD_LINE, {-1, -2, 0.02f, -4, -3, 0.02f}, ""},
                        {"Beta.1.path", DD::DD_SWAP, {}, ""},
                    });
}

// Swapping an empty set clears what it showed: a layer with nothing to show
// still sends its swap. A pose the player only carries is greyed.
TEST(PlayerDrawingsTest, WhatIsUnknownClearsItsLayer)
{
    PlayerDrawings::Belief belief = leftForward();
    belief.poseKnown = false;
    belief.ballKnown = false;
    belief.walkPath.clear();
    belief.role = -1;
    const std::vector<std::string> datagrams = PlayerDrawings::Datagrams(belief);
    expectDatagrams(datagrams, {
                                   {"Alpha.2.pose", DD::DD_CIRCLE, {1, 2}, ""},
                                   {"Alpha.2.pose", DD::DD_LINE, {1, 2, 0.02f, 1, 2.4f, 0.02f}, ""},
                                   {"Alpha.2.pose", DD::DD_SWAP, {}, ""},
                                   {"Alpha.2.ball", DD::DD_SWAP, {}, ""},
                                   {"Alpha.2.role", DD::DD_TEXT, {1, 2, 0.7f}, "none"},
                                   {"Alpha.2.role", DD::DD_SWAP, {}, ""},
                                   {"Alpha.2.target", DD::DD_SWAP, {}, ""},
                                   {"Alpha.2.path", DD::DD_SWAP, {}, ""},
                               });
    const DD carried = readDrawingDatagram(datagrams[0]);
    const DD known = readDrawingDatagram(PlayerDrawings::Datagrams(leftForward())[0]);
    EXPECT_NE(carried.color, known.color);
}

// Views come every third cycle. A drawing waits for a view at least
// Interval cycles after the last one: 4 to 6 cycles draw every second view,
// 7 to 9 every third.
TEST(PlayerDrawingsTest, DrawsInCyclesWithAViewAtMostOnceAnInterval)
{
    const struct
    {
        const char* enabled;
        const char* interval;
        std::size_t drawings; // of 10 views in 30 cycles
    } cases[] = {
        {"True", "1", 10}, {"True", "3", 10}, {"True", "4", 5}, {"True", "6", 5}, {"True", "7", 4}, {"False", "1", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string("enabled ") + c.enabled + ", interval " + c.interval);
        DrawingCapture capture;
        ScratchConfiguration configuration(
            {{"<Enabled>False</Enabled>\n    <Host>", std::string("<Enabled>") + c.enabled + "</Enabled>\n    <Host>"},
             {"<Port>32769</Port>", "<Port>" + std::to_string(capture.port()) + "</Port>"},
             {"<Interval>3</Interval>", std::string("<Interval>") + c.interval + "</Interval>"}});
        ASSERT_TRUE(configuration.loaded());
        PlayerDrawings drawings;
        EXPECT_EQ(drawings.Enabled(), std::string(c.enabled) == "True");
        auto world = makeWorld("Alpha");
        world->getSelf()->setUnum(4);
        const WalkPlan plan;
        for (int cycle = 0; cycle < 30; ++cycle)
        {
            world->Update(perception(cycle, cycle % 3 == 0));
            drawings.Draw(*world, plan);
        }
        std::size_t poseSwaps = 0;
        for (const std::string& datagram : capture.datagrams())
        {
            const DD read = readDrawingDatagram(datagram);
            EXPECT_NE(read.kind, DD::DD_MALFORMED);
            poseSwaps += read.kind == DD::DD_SWAP && read.set == "Alpha.4.pose";
        }
        EXPECT_EQ(poseSwaps, c.drawings);
    }
}

TEST(PlayerDrawingsTest, TheShippedConfigurationDrawsNothing)
{
    ensurePlayerSingletons();
    EXPECT_FALSE(PlayerDrawings().Enabled());
}
