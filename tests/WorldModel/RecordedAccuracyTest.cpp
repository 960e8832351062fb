/*
 * Measures how far the world model's estimates lie from the recorded truth. A fresh world is fed
 * one recording message by message, and after each update the cycles that brought vision, are
 * localized and lie past the settling part add their errors to Errors lists. The first test covers
 * the position and heading of a standing robot, the second the own position, the ball and the
 * other robots from five views of a match. Medians get tight bounds and worst cases loose ones, so
 * single outliers pass but a general drift does not.
 */
#include "WorldModel/FixtureReplay.h"
#include "WorldModel/TestWorld.h"
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>

// Recorded server messages replayed through the update and compared with
// the true poses the server reported for the same moments.

namespace
{
struct Errors
{
    std::vector<float> values;

    void add(float error) { values.push_back(error); }
    float median()
    {
        // Sorts in place, which is why this method is not const. With an even count the upper
        // middle value is taken: index 2 of four. Both this and worst() need at least one value.
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }
    float worst() const { return *std::max_element(values.begin(), values.end()); }
    void print(const std::string& what)
    {
        std::printf("%-40s n=%4zu median=%.3f worst=%.3f\n", what.c_str(), values.size(), median(), worst());
    }
};

// Robots of a Right team see the field turned by half a turn.
Vector2f inOwnFrame(const Vector3f& global, bool right)
{
    // A half turn about the field centre negates both coordinates: (3, -2) becomes (-3, 2).
    return right ? Vector2f(-global.x(), -global.y()) : global.xy();
}

// Messages from here on show settled robots: poses in the truth are exact.
const int SETTLED_BLOCK_MESSAGE = 25;
const int SETTLED_MATCH_LINE = 60;
}

TEST(RecordedAccuracyTest, LocalizationOfAStandingRobot)
{
    auto world = makeWorld("PoseL");
    Errors position;
    Errors heading;
    for (const RecordedCycle& cycle : loadRecording("standing_poses_left"))
    {
        // Every message goes through the update, including those skipped below, since the estimate
        // builds on earlier cycles.
        world->Update(cycle.message);
        if (!world->getVisionState() || !world->CanLocalize() || !cycle.hasPose
            || cycle.blockMessage < SETTLED_BLOCK_MESSAGE)
            continue;
        position.add((world->getSelf()->mPos.xy() - cycle.pose.xy()).Length());
        // Normalizing the difference keeps headings of 179 and -179 degrees 2 apart instead of
        // 358.
        heading.add(gAbs(gNormalizeDeg(world->getSelf()->GetTorsoYawAngle() - cycle.heading)));
    }
    // Eight poses with about 40 localized vision cycles each, head turning
    // through +-57 degrees in most of them.
    ASSERT_GT(position.values.size(), 200u);
    position.print("standing_poses_left position (m)");
    heading.print("standing_poses_left heading (deg)");
    EXPECT_LT(position.median(), 0.08f);
    EXPECT_LT(position.worst(), 1.0f);
    EXPECT_LT(heading.median(), 0.3f);
    EXPECT_LT(heading.worst(), 3.0f);
}

TEST(RecordedAccuracyTest, BallAndOtherRobotsInAMatch)
{
    const char* const views[] = {"match_3v3", "match_3v3_left2", "match_3v3_left3", "match_3v3_right1",
                                 "match_3v3_right2"};
    for (const std::string view : views)
    {
        const bool right = view.find("right") != std::string::npos;
        auto world = makeWorld(right ? "Beta" : "Alpha");
        Errors self;
        Errors ball;
        Errors robots;
        for (const RecordedCycle& cycle : loadRecording(view))
        {
            world->Update(cycle.message);
            if (!world->getVisionState() || !world->CanLocalize() || cycle.line < SETTLED_MATCH_LINE)
                continue;
            self.add((world->getSelf()->mPos.xy() - inOwnFrame(cycle.pose, right)).Length());
            if (world->SeeBall())
                ball.add((world->getBall()->mPos.xy() - inOwnFrame(cycle.ball, right)).Length());
            for (const auto& other : cycle.others)
            {
                // The key starts with the side letter. In a left view 'L' is a teammate; in a
                // right view the comparison flips and 'R' is one.
                const bool teammate = (other.first[0] == 'L') != right;
                // The rest of the key is the uniform number, and the player arrays start at 0:
                // "L3" gives index 2.
                const int unum = std::stoi(other.first.substr(1));
                Player& player = teammate ? world->getTmm(unum - 1) : world->getOpp(unum - 1);
                // A robot whose head is not seen now would be compared by a position from an
                // earlier cycle.
                if (player.mGlobalLimbs.mSeeHead)
                    robots.add((player.mPos.xy() - inOwnFrame(other.second, right)).Length());
            }
        }
        // Own errors need no check of their own: a ball error is added only after an own one in
        // the same cycle, so there are at least as many.
        ASSERT_GT(ball.values.size(), 100u) << view;
        ASSERT_GT(robots.values.size(), 300u) << view;
        self.print(view + " own position (m)");
        ball.print(view + " ball (m)");
        robots.print(view + " other robots (m)");
        EXPECT_LT(ball.median(), 0.08f) << view;
        EXPECT_LT(ball.worst(), 0.6f) << view;
        EXPECT_LT(robots.median(), 0.08f) << view;
        EXPECT_LT(robots.worst(), 0.5f) << view;
    }
}
