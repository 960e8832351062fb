/*
 * Checks from which ball positions a shot at goal is allowed. One table of positions is run
 * against two ranges: one set by distance and depth, the other also by how wide the goal mouth
 * looks from the ball, with some extra reach for a forward already shooting. The later tests read
 * ranges from altered configurations.
 */
#include "BehaviorControl/ShootingRange.h"

#include "BehaviorTestSupport.h"
#include "Support/ScratchConfiguration.h"

#include <gtest/gtest.h>

namespace
{
// The field of the server: the opponent goal line at x = 15, a mouth 2.1 m wide.
const float HALF_LENGTH = 15.0f;
const float GOAL_WIDTH = 2.1f;
const ShootingRange SPECIFIED{2.0f, 5.0f, 1.8f, 0.0f, 0.0f};
const ShootingRange BY_REACH{1.0f, 5.0f, 0.0f, 15.0f, 0.5f};

// The table tries the limits apart. By reach, (14, 4) is 4.1 m from the goal centre and fails just
// for its 7.5 degrees against 15, while (8, 0) sees 17 degrees and fails just for its 7 m. At
// (9.7, 0) the 5.3 m lie within 5 + 0.5.
struct Case
{
    const char* what;
    Vector2f ball;
    bool specified;
    bool byReach;
    // By reach, for a forward that shot in the last cycle.
    bool byReachGoingOn;
};

// Openings worked by hand from the directions to the posts (15, +-1.05).
const Case CASES[] = {
    {"3 m straight before the goal", Vector2f(12.0f, 0.0f), true, true, true},
    {"1.5 m before the goal: nearer than the specified 2 m", Vector2f(13.5f, 0.0f), false, true, true},
    // Posts at 66.6 and -17.4 degrees: 84 degrees open, 1.13 m from the centre.
    {"0.8 m before the line, 0.8 m off the centre", Vector2f(14.2f, -0.8f), false, true, true},
    // Posts at -71.3 and -78.8 degrees: 7.5 degrees open.
    {"1 m before the line, 4 m beside the goal", Vector2f(14.0f, 4.0f), false, false, false},
    {"5.3 m away: beyond the reach, within its margin", Vector2f(9.7f, 0.0f), false, false, true},
    {"7 m away: beyond the reach", Vector2f(8.0f, 0.0f), false, false, false},
};

TEST(ShootingRangeTest, ShootsWithinReachWhereTheMouthIsOpen)
{
    for (const Case& c : CASES)
    {
        const float toGoal = (c.ball - Vector2f(HALF_LENGTH, 0.0f)).Length();
        EXPECT_EQ(SPECIFIED.Allows(c.ball, toGoal, HALF_LENGTH, GOAL_WIDTH, false), c.specified) << c.what;
        // With a margin of 0, having shot in the last cycle changes nothing.
        EXPECT_EQ(SPECIFIED.Allows(c.ball, toGoal, HALF_LENGTH, GOAL_WIDTH, true), c.specified) << c.what;
        EXPECT_EQ(BY_REACH.Allows(c.ball, toGoal, HALF_LENGTH, GOAL_WIDTH, false), c.byReach) << c.what;
        EXPECT_EQ(BY_REACH.Allows(c.ball, toGoal, HALF_LENGTH, GOAL_WIDTH, true), c.byReachGoingOn) << c.what;
    }
}

TEST(ShootingRangeTest, ABallOnThePostHasNoOpening)
{
    // From here the direction to the post has no length and so no angle, though the distance of
    // 1.05 m alone would pass.
    const Vector2f post(HALF_LENGTH, GOAL_WIDTH / 2.0f);
    EXPECT_FALSE(BY_REACH.Allows(post, 1.05f, HALF_LENGTH, GOAL_WIDTH, true));
}

TEST(ShootingRangeTest, TheSpecProfileShootsFromTwoToFiveMetresNotTooDeep)
{
    ensurePlayerSingletons();
    ScratchConfiguration spec({{"<Profile>Tuned</Profile>", "<Profile>Spec</Profile>"}});
    ASSERT_TRUE(spec.loaded());
    for (int robotType = 0; robotType <= 4; ++robotType)
    {
        const ShootingRange range = ShootingRange::FromConfiguration(robotType);
        EXPECT_EQ(range.nearest, SPECIFIED.nearest) << robotType;
        EXPECT_EQ(range.reach, SPECIFIED.reach) << robotType;
        EXPECT_EQ(range.deepest, SPECIFIED.deepest) << robotType;
        EXPECT_EQ(range.opening, SPECIFIED.opening) << robotType;
        EXPECT_EQ(range.reachMargin, SPECIFIED.reachMargin) << robotType;
    }
}

TEST(ShootingRangeTest, EachRobotTypeShootsFromItsOwnKicksReach)
{
    ensurePlayerSingletons();
    // The closing Reach tag belongs to the search text, so that the value ending that block is the
    // one replaced. 3.25 is exact in a float, so plain equality holds.
    ScratchConfiguration shorter({{"<Type4>4.5</Type4>\n    </Reach>", "<Type4>3.25</Type4>\n    </Reach>"}});
    ASSERT_TRUE(shorter.loaded());
    EXPECT_EQ(ShootingRange::FromConfiguration(4).reach, 3.25f);
    EXPECT_NE(ShootingRange::FromConfiguration(0).reach, 3.25f);
}
} // namespace
