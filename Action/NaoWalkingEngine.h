#ifndef ACTION_NAOWALKINGENGINE_H
#define ACTION_NAOWALKINGENGINE_H

#include "Action/GaitParameters.h"
#include "Action/HeadingHold.h"
#include "Action/SolePressure.h"
#include "Action/TorsoTilt.h"
#include "Action/Trajectory.h"
#include "Action/WalkRequestShaper.h"
#include "Math/Matrix.h"
#include "Math/Vector3f.h"
#include "Module/WalkingEngine.h"

#include <cstdint>

class Robot;

// Walking of the NAO. Each cycle the request is rate limited and turned into
// gait parameters of the trajectory; a small phase machine (prepare, first
// step, normal steps, last step, stopped) picks the instant of the pattern;
// the leg inverse kinematics turns its torso and foot poses into leg angles,
// which the legs are driven toward. The arms swing with the steps. Phases are
// timed by the own player's cycle counter. The gait's constants come from the
// configured gait set; while the request goes straight the gyro's heading is
// held. Requests are shaped so that none topples the gait, the legs answer
// the torso's tilt, and when a fall is near (by the tilt, or by the lean
// over the edge the soles press at) the walk stops and crouches.
class NaoWalkingEngine : public WalkingEngine
{
public:
    enum Phase : int32_t
    {
        PHASE_PREPARE = 0,
        PHASE_FIRST_STEP = 1,
        PHASE_NORMAL_STEP = 2,
        PHASE_LAST_STEP = 4,
        PHASE_STOPPED = 5
    };

    explicit NaoWalkingEngine(const WalkingEngineInterfaces& interfaces);

    // One cycle of walking, or of stopping while actionInfo.stopWalking is
    // set. `param` is not used. Always false: walking may be replaced in any cycle.
    bool executeParameterized(const WalkRequest& request, double param) override;

    // Walks with `gait` instead of the configured set from now on.
    void UseGait(const GaitParameters& gait);

    void Init();
    // Moves `smoothed` toward `request` by at most the per-cycle limits.
    static void smoothActionRequest(const WalkRequest& request, WalkRequest& smoothed);
    void ChangeWalkParams(WalkRequest request);
    void GeneralTrajectory();

    // Phase transitions while walking and while stopping.
    void Walking();
    void Stop();

    // Phase actions.
    void Prepare();
    void FirstStep();
    void NormalStep();
    void LastStep();

    bool IsPrepareDone();
    bool IsFirstStepDone() const;
    bool IsNormalStepDone() const;
    bool IsLastStepDone() const;
    bool IsLeftFootHold() const;

    // Drives both legs toward the current poses; the support leg first.
    void ApplyTrajectory(bool leftSupport);
    // Leg velocities toward the angles of the last inverse kinematics; false,
    // with the leg left still, when those angles are not finite.
    bool ApplyJVel(bool left);
    void SwingArms();
    void CalculateVel(int id, float targetDeg, float limitDeg);

    Robot& mRobot;
    Trajectory mTrajectory;
    int32_t mPhase;
    int32_t mPhaseStartCycle;
    int32_t mStepCycle;
    double mStepTime;
    int32_t mStepCount;
    bool mIKFailed;
    bool mSwingLeftFirst;
    Matrix mHipMatrix;
    Matrix mSupportMatrix;
    Matrix mSwingMatrix;
    float mGain;
    float mWalkingSlowGain;
    float mTc;
    bool mNeedInit;
    bool mStopped;
    WalkRequest mSmoothedRequest;
    Vector3f mWalkParams;
    double mRotation;
    float mForwardLength;
    GaitParameters mGait;
    bool mGaitChosen;
    HeadingHold mHeadingHold;
    float mLastSimTime;
    // Cycle of the engine's last run: a gap means another motion ran in between.
    int32_t mLastCycle;
    // Slowing down before a stop or stand (see GaitParameters::mStopStep).
    bool mWindingDown;
    // Standing, not walking or stopping from a walk: the first gait's posture is held.
    bool mStanding;
    WalkRequestShaper mShaper;
    TorsoTilt mTilt;
    SolePressure mSoles;
    // A fall is near: stepping stops and the hip is lowered, until the torso
    // has stood within half the guard's tilt for a while.
    bool mGuarding;
    int32_t mSteadyCycles;

private:
    // Whether the step under way ends in this cycle, so that the next one
    // begins (the first step: once the prepare pose is reached).
    bool stepEnds();
    // Degrees added to leg joint `id` for the torso's tilt rates.
    float balanceOffset(int id) const;
    // The next step's correction for the torso's sway (forward, lateral).
    Vector2f stepCorrection() const;
    // Follows the fall guard; true while it holds the crouch.
    bool guarding();
    // Whether the torso leans beyond its average by more than the guard's
    // lean towards the edge the loaded soles press at, while the walk does
    // not step that way.
    bool leaningOverTheEdge() const;
    // Both feet under the lowered hip, driven fast.
    void Brace();
    // The step handed to the trajectory for the smoothed request: scaled by
    // the gait and, while the request goes straight, turned by the heading hold.
    WalkRequest gaitStep(const WalkRequest& smoothed);
    // The own player's cycle counter.
    static int32_t now();
    // Solves one leg toward `foot` and drives it; false on failure.
    bool driveLeg(const Matrix& foot, bool left);
    // Cycles in `seconds`, rounded to the nearest.
    static int32_t cycles(float seconds);
};

#endif
