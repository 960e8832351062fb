#ifndef ACTION_MOTIONTEST_H
#define ACTION_MOTIONTEST_H

#include "Action/FallSettleDetector.h"
#include "Module/ActionRequest.h"
#include "Module/HeadMotionRequest.h"
#include "Module/JointArray.h"

#include <string>

// Motion test: with /Vorant/MotionTest/Enabled set, the action control runs
// a scripted motion in play-on instead of what the behaviour asks for, to
// try the getup, kick and special-action engines in a real server. Every
// motion first stands for SettleCycles, head pitched to HeadTilt:
// - "Getup": makes the robot fall as Fall says: "Walk" walks with FallStep
//   metres per step (forward positive) until the robot has fallen; "Back"
//   and "Belly" tip it over onto that side with the legs (Drive) in about
//   half a second, the same way every time. Then it asks for the getup
//   whenever the fall has settled (FallSettleDetector) and stands otherwise.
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

    enum Fall
    {
        FALL_WALK,
        FALL_BACK,
        FALL_BELLY
    };

    enum Stage
    {
        STAGE_SETTLE,
        STAGE_FALL,
        STAGE_ACT,
        STAGE_DONE
    };

    // Reads the keys; an unknown motion or fall is reported and leaves the test off.
    MotionTest();

    // When the test runs (enabled, play-on), writes this cycle's request and
    // head target and returns true; otherwise leaves both alone.
    bool Apply(ActionRequest& request, HeadMotionRequest& head);

    // After the engines: while a tipping fall is under way, overrides the
    // velocities of the body joints to drive them into the tipping pose.
    void Drive(const JointArray& jointAngles, const JointArray& jointVelocities) const;

    // The torso has tilted beyond 60 degrees for the last 10 cycles, by the
    // accelerometer, which needs no localization; steps jolt it too briefly.
    bool Fallen() const;

    bool mEnabled;
    Motion mMotion;
    int mSettleCycles;
    Fall mFall;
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
    FallSettleDetector mSettle;

private:
    void enter(Stage stage);
    // This cycle's request in the current stage; moves the stage on.
    void step(ActionRequest& request);
};

#endif
