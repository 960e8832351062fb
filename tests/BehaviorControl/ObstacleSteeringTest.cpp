/*
 * Checks how a straight walk is bent around other robots and how a single step is changed close to
 * them. SteerAround takes the position, the target, the robots and the side taken before, and
 * returns a new target with its side; tests that follow a walk over several cycles feed that side
 * back in. KeepOffStep works in the body frame on one step and keeps no side.
 */
#include "BehaviorControl/ObstacleSteering.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace
{
const SteeringSideChoice CHOICE{20.0f, 5.0f};
const float CLEARANCE = 0.6f;
const Vector2f ORIGIN(0.0f, 0.0f);

SteeringObstacle robotAt(float x, float y) { return {Vector2f(x, y), CLEARANCE}; }

bool isFinite(const Vector2f& v) { return std::isfinite(v.x()) && std::isfinite(v.y()); }

// How close the straight line from `from` through `through` (onwards,
// `length` metres) comes to `centre`.
float missDistance(const Vector2f& from, const Vector2f& through, float length, const Vector2f& centre)
{
    // Needs two different points, or there is no direction to normalise.
    const Vector2f direction = (through - from).Normalized();
    // Clamping keeps the nearest point on the walked stretch: for 4 m from (0, 0) towards (4, 0),
    // a robot at (4.7, 0) is missed by 0.7 and one at (-0.5, 0) by 0.5.
    const float ahead = std::clamp((centre - from).Dot(direction), 0.0f, length);
    return (centre - (from + direction * ahead)).Length();
}

enum Outcome
{
    STRAIGHT,
    PASS_LEFT,
    PASS_RIGHT
};
} // namespace

TEST(ObstacleSteeringTest, PassesTheFirstRobotInTheWayOnTheShorterSide)
{
    // Walking from the origin to (4, 0).
    const struct
    {
        const char* what;
        // The order in the list must not matter: in the last case the nearer robot comes second
        // and still decides.
        std::vector<SteeringObstacle> robots;
        Outcome outcome;
    } cases[] = {
        {"nobody", {}, STRAIGHT},
        {"beside the line beyond the clearance", {robotAt(1.5f, 0.7f), robotAt(2.5f, -0.65f)}, STRAIGHT},
        {"behind", {robotAt(-0.5f, 0.0f)}, STRAIGHT},
        {"beyond the target", {robotAt(4.7f, 0.0f)}, STRAIGHT},
        {"a little left of the line", {robotAt(1.5f, 0.2f)}, PASS_RIGHT},
        {"a little right of the line", {robotAt(1.5f, -0.2f)}, PASS_LEFT},
        {"far right, the clearance just reaching the line", {robotAt(2.0f, -0.55f)}, PASS_LEFT},
        {"dead ahead: keeps right", {robotAt(1.5f, 0.0f)}, PASS_RIGHT},
        {"a hair right of dead ahead: still keeps right", {robotAt(1.5f, -0.01f)}, PASS_RIGHT},
        // Left of the first robot's left tangent stands a second one: the
        // left way round both bends more than the right one.
        {"the short side blocked by a second robot", {robotAt(1.5f, -0.1f), robotAt(1.6f, 0.7f)}, PASS_RIGHT},
        {"the short side free", {robotAt(1.5f, -0.1f)}, PASS_LEFT},
        {"the nearer of two in the line decides", {robotAt(3.0f, -0.3f), robotAt(1.0f, 0.3f)}, PASS_RIGHT},
    };
    const Vector2f target(4.0f, 0.0f);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Steering steering = SteerAround(ORIGIN, target, c.robots, STEER_NONE, CHOICE);
        ASSERT_TRUE(isFinite(steering.target));
        if (c.outcome == STRAIGHT)
        {
            EXPECT_EQ(steering.side, STEER_NONE);
            // Exact equality: a free way hands the target back untouched.
            EXPECT_EQ(steering.target, target);
            continue;
        }
        EXPECT_EQ(steering.side, c.outcome == PASS_LEFT ? STEER_LEFT : STEER_RIGHT);
        // Bent to that side, as far away as the target, and clear of every robot.
        EXPECT_GT(steering.target.y() * (c.outcome == PASS_LEFT ? 1.0f : -1.0f), 0.0f);
        EXPECT_NEAR(steering.target.Length(), 4.0f, 1e-4f);
        // The steered line may run right along the edge of the clearance, hence the 2 mm of slack.
        for (const SteeringObstacle& robot : c.robots)
            EXPECT_GE(missDistance(ORIGIN, steering.target, 4.0f, robot.centre), CLEARANCE - 2e-3f);
    }
}

// A target less than a clearance from the robot is replaced by the point on the clearance circle
// that faces the start. On the x axis that is 2 - 0.6 = 1.4, whether the walk starts at 0 or
// already inside the circle at 1.8.
TEST(ObstacleSteeringTest, ATargetWithinAClearanceIsApproachedToItsEdge)
{
    const struct
    {
        const char* what;
        Vector2f start;
        Vector2f target;
        Vector2f edge;
    } cases[] = {
        {"walking at the robot itself", Vector2f(0, 0), Vector2f(2, 0), Vector2f(1.4f, 0)},
        {"target just in front of it", Vector2f(0, 0), Vector2f(1.7f, 0), Vector2f(1.4f, 0)},
        {"already too near: backs off", Vector2f(1.8f, 0), Vector2f(2.1f, 0), Vector2f(1.4f, 0)},
        {"from the side", Vector2f(2, -1), Vector2f(2, 0.3f), Vector2f(2, -0.6f)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Steering steering = SteerAround(c.start, c.target, {robotAt(2, 0)}, STEER_NONE, CHOICE);
        EXPECT_NEAR(steering.target.x(), c.edge.x(), 1e-5f);
        EXPECT_NEAR(steering.target.y(), c.edge.y(), 1e-5f);
    }
}

TEST(ObstacleSteeringTest, InsideAClearanceTheWalkTurnsAwayFromTheRobot)
{
    for (float nearness : {0.05f, 0.3f, 0.59f})
    {
        SCOPED_TRACE(nearness);
        const Vector2f robot(nearness, 0.05f);
        const Steering steering = SteerAround(ORIGIN, Vector2f(4, 0), {{robot, CLEARANCE}}, STEER_NONE, CHOICE);
        ASSERT_NE(steering.side, STEER_NONE);
        // A dot product of zero or less means a heading at least 90 degrees off the robot, so
        // walking that way does not bring it nearer.
        EXPECT_LE(steering.target.Dot(robot), 0.0f);
    }
}

// These inputs bring distances or radii down to zero, where normalising or dividing could yield
// NaN or infinity. Just finiteness is asked for, not a particular side.
TEST(ObstacleSteeringTest, NothingDegenerateGivesANumberThatIsNotFinite)
{
    const struct
    {
        const char* what;
        Vector2f target;
        std::vector<SteeringObstacle> robots;
    } cases[] = {
        {"standing on the target", Vector2f(0, 0), {robotAt(0.3f, 0)}},
        {"a robot on the own spot", Vector2f(2, 0), {robotAt(0, 0)}},
        {"a robot on the own spot and the target", Vector2f(0, 0), {robotAt(0, 0)}},
        {"a robot on the target", Vector2f(2, 0), {robotAt(2, 0)}},
        {"two robots on one spot ahead", Vector2f(2, 0), {robotAt(1, 0), robotAt(1, 0)}},
        {"no clearance", Vector2f(2, 0), {{Vector2f(1, 0), 0.0f}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (int32_t previous : {STEER_NONE, STEER_LEFT, STEER_RIGHT})
            EXPECT_TRUE(isFinite(SteerAround(ORIGIN, c.target, c.robots, previous, CHOICE).target));
    }
}

TEST(ObstacleSteeringTest, KeepsItsSideUntilTheOtherIsClearlyShorter)
{
    // A robot dead ahead that the view places a little left and right by
    // turns: the side chosen first stays.
    int32_t side = STEER_NONE;
    int32_t first = STEER_NONE;
    for (int cycle = 0; cycle < 20; ++cycle)
    {
        const float jitter = cycle % 2 == 0 ? 0.1f : -0.1f;
        // The returned side goes back in as the previous one. Judged afresh, the two places would
        // favour opposite sides, each by about 7.6 degrees.
        side = SteerAround(ORIGIN, Vector2f(4, 0), {robotAt(1.5f, jitter)}, side, CHOICE).side;
        if (cycle == 0)
            first = side;
        EXPECT_EQ(side, first) << cycle;
    }
    // Once the robot stands well over to the side taken, the other is taken.
    const int32_t other = first == STEER_LEFT ? STEER_RIGHT : STEER_LEFT;
    // Now the side kept would bend the walk by about 39.2 degrees and the other by 5.8, a gap of
    // 33.4 that is enough to switch.
    const float overTo = first == STEER_LEFT ? 0.45f : -0.45f;
    EXPECT_EQ(SteerAround(ORIGIN, Vector2f(4, 0), {robotAt(1.5f, overTo)}, first, CHOICE).side, other);
}

TEST(ObstacleSteeringTest, WalkingTheSteeredWayPassesClearAndArrives)
{
    // Step by step along the steered direction, 4 cm a cycle: around a
    // standing robot, and two robots meeting head-on, each steering round
    // the other where it is now.
    const float STEP = 0.04f;
    auto stepTowards = [&](Vector2f& at, const Vector2f& to) {
        const Vector2f d = to - at;
        // The last step lands on the target itself, so arrival can be checked with exact equality,
        // and a zero vector is never normalised.
        at = d.Length() > STEP ? at + d.Normalized() * STEP : to;
    };
    {
        Vector2f at = ORIGIN;
        const Vector2f target(4, 0);
        const SteeringObstacle robot = robotAt(2, 0.02f);
        int32_t side = STEER_NONE;
        int32_t taken = STEER_NONE;
        float nearest = 100.0f;
        // 200 steps of 4 cm make 8 m, twice the straight way, so a walk that circles or gets stuck
        // ends the loop and fails the arrival check.
        for (int cycle = 0; cycle < 200 && at != target; ++cycle)
        {
            const Steering steering = SteerAround(at, target, {robot}, side, CHOICE);
            side = steering.side;
            if (side != STEER_NONE && taken == STEER_NONE)
                taken = side;
            // Away from the robot the side may be none, but it must not swap to the other one.
            EXPECT_TRUE(side == STEER_NONE || side == taken) << cycle;
            stepTowards(at, steering.target);
            nearest = std::min(nearest, (at - robot.centre).Length());
        }
        EXPECT_EQ(at, target);
        EXPECT_GE(nearest, CLEARANCE - 2e-3f);
    }
    {
        Vector2f a = ORIGIN;
        Vector2f b(6, 0.05f);
        const Vector2f targetA(8, 0);
        const Vector2f targetB(-2, 0.05f);
        int32_t sideA = STEER_NONE;
        int32_t sideB = STEER_NONE;
        float nearest = 100.0f;
        for (int cycle = 0; cycle < 400; ++cycle)
        {
            // Both directions are worked out before either robot moves, so that neither sees the
            // other's new place early.
            const Steering forA = SteerAround(a, targetA, {robotAt(b.x(), b.y())}, sideA, CHOICE);
            const Steering forB = SteerAround(b, targetB, {robotAt(a.x(), a.y())}, sideB, CHOICE);
            sideA = forA.side;
            sideB = forB.side;
            stepTowards(a, forA.target);
            stepTowards(b, forB.target);
            nearest = std::min(nearest, (a - b).Length());
        }
        // Both kept right, so they passed each other, and both arrived.
        EXPECT_GE(nearest, CLEARANCE * 0.8f);
        EXPECT_EQ(a, targetA);
        EXPECT_EQ(b, targetB);
    }
}

TEST(ObstacleSteeringTest, KeepsOffTeammatesCloseBy)
{
    // Body frame: x forward, y left, metres per step.
    const CrowdRule rule{0.5f, 0.8f, 0.04f};
    // Only the part of the step towards a teammate shrinks, from full at 0.8 m to none at 0.5 m:
    // at 0.65 m the factor is (0.65 - 0.5) / 0.3 = 0.5. Nearer still, a step away is added: at
    // 0.25 m, halfway inside, it is half of 0.04. Two such steps from opposite sides cancel.
    const struct
    {
        const char* what;
        Vector2f step;
        std::vector<Vector2f> teammates;
        Vector2f kept;
    } cases[] = {
        {"nobody close", Vector2f(0.1f, 0), {Vector2f(0.9f, 0)}, Vector2f(0.1f, 0)},
        {"ahead, between the two distances: half the step", Vector2f(0.1f, 0), {Vector2f(0.65f, 0)},
         Vector2f(0.05f, 0)},
        {"ahead at the crowd distance: waits", Vector2f(0.1f, 0), {Vector2f(0.5f, 0)}, Vector2f(0, 0)},
        {"ahead, nearer: steps back", Vector2f(0.1f, 0), {Vector2f(0.25f, 0)}, Vector2f(-0.02f, 0)},
        {"at the left, walking on: steps right as well", Vector2f(0.1f, 0), {Vector2f(0, 0.25f)},
         Vector2f(0.1f, -0.02f)},
        {"behind, walking away: unchanged", Vector2f(0.1f, 0), {Vector2f(-0.6f, 0)}, Vector2f(0.1f, 0)},
        {"ahead, sliding past: the sideways part stays", Vector2f(0.06f, 0.04f), {Vector2f(0.65f, 0)},
         Vector2f(0.03f, 0.04f)},
        {"between two: waits", Vector2f(0.1f, 0), {Vector2f(0.25f, 0), Vector2f(-0.25f, 0)}, Vector2f(0, 0)},
        {"on the own spot: no direction", Vector2f(0.1f, 0), {Vector2f(0, 0)}, Vector2f(0.1f, 0)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Vector2f kept = KeepOffStep(c.step, c.teammates, rule);
        EXPECT_NEAR(kept.x(), c.kept.x(), 1e-6f);
        EXPECT_NEAR(kept.y(), c.kept.y(), 1e-6f);
    }
}

TEST(ObstacleSteeringTest, ClosesOnAnOpponentWithAPush)
{
    // Towards an opponent the step slows down to a push of 0.03 m.
    const CrowdRule rule{0.4f, 0.7f, 0.0f, 0.03f};
    // With the third value of the rule at 0 there is no step back. The fourth is a floor for the
    // part towards the opponent, who stands at 0.3 m, inside the 0.4 m; it does not speed up a
    // slower step. At 0.55 m, half of 0.1 is 0.05, which lies above the floor and so stands.
    const struct
    {
        const char* what;
        Vector2f step;
        Vector2f kept;
    } cases[] = {
        {"full speed at touching distance: the push", Vector2f(0.1f, 0), Vector2f(0.03f, 0)},
        {"slower than the push: unchanged", Vector2f(0.02f, 0), Vector2f(0.02f, 0)},
        {"aslant: only the part towards it", Vector2f(0.1f, 0.05f), Vector2f(0.03f, 0.05f)},
        {"away from it: unchanged", Vector2f(-0.1f, 0), Vector2f(-0.1f, 0)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Vector2f kept = KeepOffStep(c.step, {Vector2f(0.3f, 0)}, rule);
        EXPECT_NEAR(kept.x(), c.kept.x(), 1e-6f);
        EXPECT_NEAR(kept.y(), c.kept.y(), 1e-6f);
    }
    // Halfway between the two distances, half the step above the push.
    EXPECT_NEAR(KeepOffStep(Vector2f(0.1f, 0), {Vector2f(0.55f, 0)}, rule).x(), 0.05f, 1e-6f);
}
