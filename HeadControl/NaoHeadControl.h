#ifndef HEADCONTROL_NAOHEADCONTROL_H
#define HEADCONTROL_NAOHEADCONTROL_H

#include "HeadControl/HeadControl.h"
#include "HeadControl/HeadPathPlanner.h"
#include "HeadControl/Range.h"
#include "Module/ModuleHandler.h"
#include "Utilities/StaticModule.h"
#include "WorldModel/WorldModel.h"
#include <cstdint>
#include <string>

// Head control of the NAO: turns the head-motion type the behaviour chose
// into the head's tilt and pan targets (degrees) in the same request.
// Scans follow paths of the HeadPathPlanner; tracking points the camera at
// the ball as last seen.
class NaoHeadControl : public HeadControl
{
public:
    enum AutoState : int32_t
    {
        AUTO_TRACK = 1,
        AUTO_SEARCH = 2,
        AUTO_WATCH = 3
    };

    NaoHeadControl(ModuleHandler& handler, const HeadControlInterfaces& interfaces,
                   WorldModel& world = StaticModule<WorldModel>::getInstance());

    void execute() override;
    std::string GetActionCommand() override { return ""; }

    // Clips both angles into their ranges and commands them.
    void setJointsDirect(float pan, float tilt);
    // Cycles since the ball was last seen (0 while it is seen).
    int32_t BallTime_SinceLastSeen();
    // Cycles the ball has been seen without a break (0 while it is not).
    int32_t BallTime_KeepSeeing();

    void IntelligenceMode();
    void AutoMode();
    void HandMode() {}
    void LookForward();
    void LookLeft();
    void LookRight();
    void LookAtBall();
    void LookAtOurGoal();
    void LookAtOppGoal();
    void ScanAllDirection();
    void ScanAwayFromBall();

    ModuleHandler& mModuleHandler;
    WorldModel& mWorld;
    HeadPathPlanner mPathPlanner;
    // The next scan turns the head to the right (negative pan) first.
    bool mScanRight = true;
    int32_t mAutoState = AUTO_SEARCH;
    int32_t mLastBallSeenCycle = 0;
    int32_t mLastBallUnseenCycle = 0;
    Range<float> mPanRange;
    Range<float> mTiltRange;
    float mPanSpeed = 1.5f;
    float mTiltSpeed = 1.5f;
    // A goal look scans until a vision cycle shows both posts and the ball.
    bool mOurGoalInScanMode = false;
    bool mOppGoalInScanMode = false;

private:
    // Aims at the midpoint of the two posts' and the ball's seen directions,
    // scanning while one of them is missing.
    void LookAtGoal(VisionObject post1, VisionObject post2, bool& inScanMode);
    // Restarts the head path towards one position from where the head is.
    void LookTowards(float tilt, float pan);
    // Follows the planner's path for this cycle.
    void followPath();
    int32_t now() const { return mWorld.getSelf()->CurrentCycle; }
};

#endif
