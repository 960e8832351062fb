#ifndef BEHAVIORCONTROL_DECISIONSTATE_H
#define BEHAVIORCONTROL_DECISIONSTATE_H

#include "Action/FallSettleDetector.h"
#include "Math/Vector2f.h"
#include "Math/Vector3f.h"
#include <cstdint>

// What the decisions of the match behaviour remember from one cycle to the
// next. One record per behaviour object, so a new behaviour starts afresh.
struct DecisionState
{
    // The dribble targets of the forward with the ball, by corridor and by
    // the direction in which the forward approaches the ball.
    enum DribbleTargetId : int32_t
    {
        DRIBBLE_MIDDLE_AHEAD = 0,
        DRIBBLE_MIDDLE_LEFT,
        DRIBBLE_MIDDLE_RIGHT,
        DRIBBLE_RIGHT_WING_AHEAD,
        DRIBBLE_RIGHT_WING_LEFT,
        DRIBBLE_LEFT_WING_AHEAD,
        DRIBBLE_LEFT_WING_RIGHT,
        DRIBBLE_TARGET_COUNT
    };

    // A dribble target that, once held, stays put while the forward keeps
    // coming at the ball from about the same direction.
    struct StickyTarget
    {
        Vector2f target;
        bool held = false;
    };

    // Gravity as the accelerometer reads it on an upright robot, m/s^2.
    static constexpr float UPRIGHT_ACCELERATION = 9.81f;

    // Low-pass filtered accelerometer; starts as an upright reading.
    Vector3f mAcceleration = Vector3f(0.0f, 0.0f, UPRIGHT_ACCELERATION);
    // The getup is asked for once the fall has settled
    // (/Vorant/Getup/StartWhenSettled), else once the filter reads lying.
    bool mStartWhenSettled = FallSettleDetector::StartWhenSettled();
    FallSettleDetector mFallSettle;
    // The last cycle found the robot lying.
    bool mLying = false;
    // The request of the last cycle was a kick.
    bool mKicking = false;

    // Field player: cycles in a row without seeing or knowing the ball.
    int32_t mBallLostCycles = 0;
    // Where the ball was when last known, in the body frame: the side to
    // turn to, and whether it was behind (out of the head's scan).
    bool mBallLastLeft = true;
    bool mBallLastBehind = false;

    StickyTarget mDribbleTargets[DRIBBLE_TARGET_COUNT];
    // The first forward shot at the goal in the last cycle.
    bool mShooting = false;

    // Goalkeeper: need not walk round the ball first.
    bool mGoaliePositioned = false;
    // Goalkeeper: clearing the ball out of the own area.
    bool mGoalieClearing = false;
};

#endif
