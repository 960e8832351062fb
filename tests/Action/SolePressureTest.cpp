#include "Action/SolePressure.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// The soles count as pressed at an edge beyond 0.9 of their half: 0.072 m
// along the sole (type 4, whose foot is 0.16 m less its 0.0355 m toe:
// 0.9 * 0.0622 = 0.056 m), 0.036 m across it.
const float EDGE = 0.9f;
const float NAN_VALUE = std::numeric_limits<float>::quiet_NaN();

// One sole's percept: centre of pressure (x right, y forward, metres from
// the middle of the sole) and the force along the sole's normal.
struct Sole
{
    float x, y, load;
};
const Sole AIR{0.0f, 0.0f, 0.0f};
} // namespace

// The readings are those of rcssserver3d: a standing robot puts 22.6 N on
// each sole, 2 cm behind its middle; a walk lands on the heel (-0.08) and
// pushes off from the toes (0.08); a sole at an edge reads that edge.
TEST(SolePressure, EdgesPressedByTheLoadedSoles)
{
    const struct
    {
        const char* what;
        int robotType;
        Sole left, right;
        bool leftLoaded, rightLoaded;
        int pitchEdge, rollEdge;
    } cases[] = {
        {"standing", 0, {0.0f, -0.02f, 22.6f}, {0.0f, -0.02f, 22.6f}, true, true, 0, 0},
        {"landing on the left heel", 0, {0.01f, -0.08f, 130.0f}, AIR, true, false, -1, 0},
        {"pushing off from the right toes", 0, AIR, {-0.01f, 0.08f, 43.0f}, false, true, 1, 0},
        {"both toes, one just within the edge", 0, {0.0f, 0.073f, 60.0f}, {0.02f, 0.08f, 70.0f}, true, true, 1, 0},
        {"one toe, one heel", 0, {0.0f, 0.08f, 60.0f}, {0.0f, -0.08f, 70.0f}, true, true, 0, 0},
        {"one toe, one just short of its edge", 0, {0.0f, 0.08f, 60.0f}, {0.0f, 0.071f, 70.0f}, true, true, 0, 0},
        {"a touch below the load does not count", 0, {0.0f, -0.08f, 4.0f}, {0.0f, 0.08f, 40.0f}, false, true, 1, 0},
        {"both right edges", 0, {0.04f, 0.0f, 30.0f}, {0.037f, 0.03f, 20.0f}, true, true, 0, 1},
        {"left edge and toes", 0, {-0.04f, 0.08f, 90.0f}, AIR, true, false, 1, -1},
        {"a reading that is not a number is no contact", 0, {NAN_VALUE, 0.08f, 50.0f}, {0.0f, -0.08f, 50.0f}, false,
         true, -1, 0},
        {"type 4: its toes begin nearer the middle", 4, {0.0f, 0.058f, 60.0f}, {0.0f, 0.06f, 70.0f}, true, true, 1, 0},
        {"type 4: a heel just short of its edge", 4, {0.0f, -0.055f, 60.0f}, AIR, true, false, 0, 0},
        {"type 0: the same toes are short of the edge", 0, {0.0f, 0.058f, 60.0f}, {0.0f, 0.06f, 70.0f}, true, true, 0,
         0},
        {"an unknown type has the soles of type 0", 7, {0.0f, 0.06f, 60.0f}, {0.0f, 0.075f, 70.0f}, true, true, 0, 0},
    };
    for (const auto& c : cases)
    {
        SolePressure soles;
        soles.Update(Vector3f(c.left.x, c.left.y, 0.0f), Vector3f(0.0f, 0.0f, c.left.load),
                     Vector3f(c.right.x, c.right.y, 0.0f), Vector3f(0.0f, 0.0f, c.right.load), c.robotType, EDGE);
        EXPECT_EQ(soles.Loaded(SolePressure::FOOT_LEFT), c.leftLoaded) << c.what;
        EXPECT_EQ(soles.Loaded(SolePressure::FOOT_RIGHT), c.rightLoaded) << c.what;
        EXPECT_EQ(soles.mPitchEdge, c.pitchEdge) << c.what;
        EXPECT_EQ(soles.mRollEdge, c.rollEdge) << c.what;
    }
}

// Between the push-off of one foot and the landing of the other neither sole
// is loaded: the edges are those last pressed.
TEST(SolePressure, InTheAirTheLastPressedEdgesHold)
{
    SolePressure soles;
    const Vector3f none;
    soles.Update(Vector3f(0.04f, 0.08f, 0.0f), Vector3f(0.0f, 0.0f, 40.0f), none, none, 0, EDGE);
    for (int cycle = 1; cycle <= 3; ++cycle)
    {
        soles.Update(none, none, none, none, 0, EDGE);
        EXPECT_EQ(soles.mPitchEdge, 1);
        EXPECT_EQ(soles.mRollEdge, 1);
        EXPECT_EQ(soles.mLoad[SolePressure::FOOT_LEFT], 0.0f);
    }
    soles.Update(none, none, Vector3f(0.0f, -0.02f, 0.0f), Vector3f(0.0f, 0.0f, 45.0f), 0, EDGE);
    EXPECT_EQ(soles.mPitchEdge, 0);
    EXPECT_EQ(soles.mRollEdge, 0);
    soles.Reset();
    EXPECT_EQ(soles.mPitchEdge, 0);
}
