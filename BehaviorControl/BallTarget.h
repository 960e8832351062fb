#ifndef BEHAVIORCONTROL_BALLTARGET_H
#define BEHAVIORCONTROL_BALLTARGET_H

#include "BehaviorControl/SkillState.h"

// Marks the walks of a ball skill, for as long as it runs, as going for
// the ball: the own team's nearest to it then goes straight.
class BallTarget
{
public:
    explicit BallTarget(SkillState& state) : mFlag(state.mBallTarget), mBefore(state.mBallTarget) { mFlag = true; }
    ~BallTarget() { mFlag = mBefore; }
    BallTarget(const BallTarget&) = delete;
    BallTarget& operator=(const BallTarget&) = delete;

private:
    bool& mFlag;
    bool mBefore;
};

#endif
