#ifndef BEHAVIORCONTROL_SKILLSTATE_H
#define BEHAVIORCONTROL_SKILLSTATE_H

#include <cstdint>

// What the skills of the match behaviour remember from one cycle to the
// next. One record per behaviour object, so a new behaviour starts afresh.
struct SkillState
{
    enum GoToPointPhase : int32_t
    {
        GO_TO_POINT = 0,
        GO_TURN = 1,
        GO_STOP = 2
    };
    enum LocalKickPhase : int32_t
    {
        LOCAL_KICK_APPROACH = 0,
        LOCAL_KICK_ALIGN = 1,
        LOCAL_KICK_CHECK = 2,
        LOCAL_KICK_KICK = 3
    };
    enum LongKickPhase : int32_t
    {
        LONG_KICK_APPROACH = 0,
        LONG_KICK_SETTLE = 1,
        LONG_KICK_BACK_OFF = 2,
        LONG_KICK_KICKING = 3
    };

    // GoToPointAndTurnTo: walking, turning on the spot or arrived.
    int32_t mGoToPointPhase = GO_TO_POINT;
    // DribbleTo: walking through the ball.
    bool mDribbling = false;
    // LocalKickTo.
    int32_t mLocalKickPhase = LOCAL_KICK_APPROACH;
    // LongKickTo: walking to the kicking spot, standing on it, backing off
    // a place that did not do, or kicking; the foot it kicks with once
    // chosen; cycles stood or kicked; the cycle it last ran in; the aim
    // (degrees) and whether it is held.
    int32_t mLongKickPhase = LONG_KICK_APPROACH;
    bool mLongKickFootChosen = false;
    bool mLongKickLeft = true;
    int32_t mLongKickStandCycles = 0;
    int32_t mLongKickCycle = -2;
    float mLongKickHeading = 0.0f;
    bool mLongKickAimHeld = false;
    // IsCanShoot and IsCanPassout, each with hysteresis.
    bool mShootFlag = false;
    bool mPassFlag = false;
    // The side on which the last walk passed a robot in its way.
    int32_t mSteerSide = 0;
    // A ball skill is walking: the ball is the target.
    bool mBallTarget = false;
};

#endif
