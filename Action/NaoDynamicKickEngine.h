#ifndef ACTION_NAODYNAMICKICKENGINE_H
#define ACTION_NAODYNAMICKICKENGINE_H

#include "Action/DynamicKickSet.h"
#include "Action/KeyFrameKick.h"
#include "Action/LegDriver.h"
#include "Action/Spline.h"
#include "Math/Matrix.h"
#include "Module/KickEngine.h"

#include <cstdint>

// Kicks that aim: over one second the torso and the kicking foot follow
// cubic curves through via-points that depend on where the ball lies and
// on the requested direction; the legs' inverse kinematics turns the poses
// into joint angles. Via-points, timing and time constants come from the
// kick set /Vorant/KickEngine/DynamicKick/Set names. Four sequences: kick with the left foot, kick with the
// right foot, pass and quick pass, chosen from the request's kickType.
// The long kicks with either foot (kick types 4 and 5) are key-frame kicks
// instead, played by a KeyFrameKick with the set of the robot's body type.
//
// Poses are in the chain frame (x to the right, y forward, z up, metres):
// while standing the torso is the origin, during the swing the support foot.
class NaoDynamicKickEngine : public KickEngine
{
public:
    enum KickMode : int32_t
    {
        KICK_MODE_LEFT = 0,
        KICK_MODE_RIGHT = 1,
        KICK_MODE_PASS = 2,
        KICK_MODE_QUICK_PASS = 3,
        KICK_MODE_NONE = 4,
        KICK_MODE_LONG_LEFT = 5,
        KICK_MODE_LONG_RIGHT = 6
    };

    // Phases shared by the four sequences: standing, (the pass's empty
    // phase,) preparing and planning, swinging, and the end.
    enum TPhaseForKickLeft : int32_t
    {
        KICK_PHASE_STAND = 0,
        KICK_PHASE_EMPTY = 1,
        KICK_PHASE_PREPARE = 2,
        KICK_PHASE_SWING = 3,
        KICK_PHASE_END = 4
    };
    typedef TPhaseForKickLeft TPhaseForKcikRight;

    // The twelve planned curves: torso position and rotation about its own x,
    // y and z axes (degrees), then the kicking foot's.
    enum Curve
    {
        CURVE_TORSO_X,
        CURVE_TORSO_Y,
        CURVE_TORSO_Z,
        CURVE_TORSO_ROTATION_X,
        CURVE_TORSO_ROTATION_Y,
        CURVE_TORSO_ROTATION_Z,
        CURVE_FOOT_X,
        CURVE_FOOT_Y,
        CURVE_FOOT_Z,
        CURVE_FOOT_ROTATION_X,
        CURVE_FOOT_ROTATION_Y,
        CURVE_FOOT_ROTATION_Z,
        CURVE_COUNT
    };

    // What the via-points depend on, measured at the end of the preparation.
    struct BallQuantities
    {
        float lateral;     // b: the ball's lateral position, to the right
        float fromHead;    // h: forward distance from the head to the ball
        float fromFoot;    // f: forward distance from the right foot to the ball
        float direction;   // d: requested kick direction, degrees
    };

    explicit NaoDynamicKickEngine(const KickEngineInterfaces& interfaces);

    // One cycle of the sequence; true until it has ended.
    bool executeParameterized() override;

    // Starts a sequence of the kind the request's kickType asks for.
    void Init();
    // Phase transitions of the running sequence.
    void transitions();
    // Action of the current phase.
    void stand();
    void prepare();
    void swing();
    void finishPass();

    // The quantities the via-points depend on, from the world model.
    BallQuantities measureBall() const;
    // Plans the twelve curves of the running sequence; false, with the plan
    // unusable, when a curve cannot be generated.
    bool planCurves(const BallQuantities& ball);
    // Torso and kicking-foot poses at time t of the swing.
    Matrix torsoPose(float t) const;
    Matrix kickingFootPose(float t) const;

    void CalculateVel(int joint, float targetDeg, float limitDeg);
    // Leg velocities toward the last inverse kinematics with time constant
    // `seconds`; a leg without a solution stays still.
    void ApplyJVel(bool left, float seconds);

    int32_t mKickLeftPhase;
    int32_t mKickRightPhase;
    int32_t mPassPhase;
    int32_t mPassQuickPhase;
    int32_t mKickMode;
    int32_t mPhaseStartCycle;
    Spline mCurves[CURVE_COUNT];
    bool mInit;
    bool mFinished;

private:
    // The phase member of the running sequence.
    int32_t& phase();
    bool isSplineSequence() const { return mKickMode >= KICK_MODE_LEFT && mKickMode < KICK_MODE_NONE; }
    // One cycle of a long kick.
    void playLongKick();
    // The arms toward key frame `keyFrame` of the set's arm goals.
    void servoArms(int keyFrame);
    // Ends the sequence in this cycle with the legs driven to the stand
    // pose, so no pose of a failed plan is ever commanded.
    void abandon(const char* reason);
    Matrix poseFromCurves(int firstCurve, float t) const;

    LegDriver mLegs;
    KeyFrameKick mLongKick;
    DynamicKickSet mSet;
    // What phase() refers to before the first sequence has a kind.
    int32_t mUnusedPhase;
};

#endif
