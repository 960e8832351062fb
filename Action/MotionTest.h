#ifndef ACTION_MOTIONTEST_H
#define ACTION_MOTIONTEST_H

#include "Module/ActionRequest.h"
#include "Module/HeadMotionRequest.h"

#include <string>

// Motion test: with /Vorant/MotionTest/Enabled set, the action control runs
// a scripted motion in play-on instead of what the behaviour asks for, to
// try the getup, kick and special-action engines in a real server. Every
// motion first stands for SettleCycles, head pitched to HeadTilt:
// - "Getup": walks with FallStep metres per step (forward positive) until
//   the robot has fallen, lets it lie for SettleCycles, then asks for the
//   getup whenever it lies and stands whenever it is up.
// - "Kick": asks once for a kick of KickType toward KickDirection, then stands.
// - "SpecialAction": asks once for SpecialActionID, then stands.
class MotionTest
{
public:
    enum Motion
    {
        MOTION_GETUP,
        MOTION_KICK,
        MOTION_SPECIAL_ACTION
    };

    enum Stage
    {
        STAGE_SETTLE,
        STAGE_FALL,
        STAGE_LIE,
        STAGE_ACT,
        STAGE_DONE
    };

    // Reads the keys; an unknown motion is reported and leaves the test off.
    MotionTest();

    // When the test runs (enabled, play-on), writes this cycle's request and
    // head target and returns true; otherwise leaves both alone.
    bool Apply(ActionRequest& request, HeadMotionRequest& head);

    // The torso has tilted beyond 60 degrees for the last 10 cycles, by the
    // accelerometer, which needs no localization; steps jolt it too briefly.
    bool Fallen() const;

    bool mEnabled;
    Motion mMotion;
    int mSettleCycles;
    float mFallStep;
    int32_t mKickType;
    float mKickDirection;
    int32_t mSpecialActionID;
    float mHeadTilt;
    Stage mStage;
    // Cycles spent in the current stage.
    int mStageCycles;
    // Consecutive cycles with the torso tilted beyond 60 degrees.
    int mTiltedCycles;

private:
    void enter(Stage stage);
    // This cycle's request in the current stage; moves the stage on.
    void step(ActionRequest& request);
};

#endif
