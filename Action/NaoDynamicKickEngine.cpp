/*
 * Plays one kick as a series of cycles, writing joint velocities in each. The first call starts a
 * sequence from the request's kickType; later calls advance the phase by elapsed cycles and then
 * run that phase's action. The last preparing cycle measures the ball and plans mCurves, which the
 * swing then samples, so swinging depends on a plan made in the same sequence. Long kicks bypass
 * the phases and are left to mLongKick. When a sequence ends, mInit is set again and the next call
 * starts afresh.
 */
#include "Action/NaoDynamicKickEngine.h"

#include "Action/JointServo.h"
#include "Action/KickSetChoice.h"
#include "Action/LongKickChoice.h"
#include "Action/MotionCycle.h"
#include "Math/MathFunctions.h"
#include "Utilities/Logger.h"

#include <cmath>
#include <iostream>

namespace
{
typedef NaoDynamicKickEngine E;

// Phase `from` -> `to` once more than `after` cycles have passed in `from`.
struct Transition
{
    int32_t from;
    int32_t after;
    int32_t to;
};

// One sequence: its names in the traces, the kicking foot, whether it
// passes through the empty phase on its way from standing to preparing,
// and whether the swing ends in the pass's fixed poses.
struct Sequence
{
    const char* name;
    const char* phaseName;
    bool kicksWithLeft;
    bool passesEmptyPhase;
    bool endsWithFixedPose;
};

// By E::KickMode, which numbers the sequences as DynamicKickSet::SequenceId.
const Sequence SEQUENCES[] = {
    {"KickLeft: ", " KickLeft Phase", true, false, false},
    {"KickRight: ", " KickRight Phase", false, false, false},
    {"Passing: ", " Passing Phase", true, true, true},
    {"PassingQuick: ", " PassingQuick Phase", true, false, true},
};

// The set /Vorant/KickEngine/DynamicKick/Set names, read on first use and
// kept for the process.
const DynamicKickSet& configuredDynamicKick()
{
    static const DynamicKickSet set = ReadChosenKickSet<DynamicKickSet>(
        StaticModule<XMLParser>::getInstance(), "/Vorant/KickEngine/DynamicKick/Set", "dynamic kick");
    return set;
}

// Evaluates one via-point as a linear function of the ball quantities. spread is 1 for a straight
// kick, 0.5 at half of fullTurnDirection and 0 at the full value. With constant 0.1, head 0.5 and
// the other factors 0, a ball 0.2 m ahead of the head gives 0.2.
float valueOf(const ViaValue& via, const E::BallQuantities& ball, float fullTurnDirection)
{
    const float spread = 1.0f - ball.direction / fullTurnDirection;
    return via.constant + via.lateral * ball.lateral + via.head * ball.fromHead + via.foot * ball.fromFoot +
           via.spread * spread + via.direction * ball.direction;
}

// Looks at the rotation and the position, the upper three rows, where a failed curve would show.
bool isFinite(const Matrix& pose)
{
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            if (!std::isfinite(pose(row, column)))
                return false;
    return true;
}

Matrix translation(const Vector3f& position) { return Matrix::GetTranslation(position); }

const int FIRST_ARM_JOINT = 4;
const int FIRST_LEG_JOINT = 12;
// The arms' key frames of DynamicKickSet::mArms.
const int ARMS_PREPARE = 0;
const int ARMS_SWING = 1;

// The stand pose of the feet: the left one mirrors the right one.
Matrix standFoot(const DynamicKickSet& set, bool left)
{
    const Vector3f& right = set.mStandFoot;
    return translation(left ? Vector3f(-right.x(), right.y(), right.z()) : right);
}
}

NaoDynamicKickEngine::NaoDynamicKickEngine(const KickEngineInterfaces& interfaces)
    : KickEngine(interfaces), mKickLeftPhase(KICK_PHASE_STAND), mKickRightPhase(KICK_PHASE_STAND),
      mPassPhase(KICK_PHASE_STAND), mPassQuickPhase(KICK_PHASE_STAND), mKickMode(KICK_MODE_NONE),
      mPhaseStartCycle(0), mInit(true), mFinished(false), mLegs(jointAngles, jointVelocities),
      mLongKick(jointAngles, jointVelocities), mSet(configuredDynamicKick()), mUnusedPhase(KICK_PHASE_STAND)
{
}

// Returns a reference, so that transitions() and abandon() can change the phase of whichever
// sequence is running without knowing which it is.
int32_t& NaoDynamicKickEngine::phase()
{
    switch (mKickMode)
    {
    case KICK_MODE_LEFT: return mKickLeftPhase;
    case KICK_MODE_RIGHT: return mKickRightPhase;
    case KICK_MODE_PASS: return mPassPhase;
    case KICK_MODE_QUICK_PASS: return mPassQuickPhase;
    default: return mUnusedPhase;
    }
}

bool NaoDynamicKickEngine::executeParameterized()
{
    if (mInit)
    {
        Init();
        mInit = false;
    }
    if (mKickMode == KICK_MODE_LONG_LEFT || mKickMode == KICK_MODE_LONG_RIGHT)
        playLongKick();
    else if (isSplineSequence())
    {
        // The phase moves on first, so a phase's action already runs in the cycle in which it is
        // entered.
        transitions();
        Logger()["ActionLog"] << SEQUENCES[mKickMode].phaseName << phase() << std::endl;
        switch (phase())
        {
        case KICK_PHASE_STAND: stand(); break;
        case KICK_PHASE_PREPARE: prepare(); break;
        case KICK_PHASE_SWING: swing(); break;
        // This phase is seen for a single cycle, since mFinished is set on entering it. The two
        // kicks write no velocities in it.
        case KICK_PHASE_END:
            if (SEQUENCES[mKickMode].endsWithFixedPose)
                finishPass();
            break;
        default: break;
        }
    }
    // Returning false tells the caller that it may switch actions. The next call, if one comes, is
    // a new kick and reads the request again.
    if (mFinished)
    {
        mInit = true;
        return false;
    }
    return true;
}

void NaoDynamicKickEngine::Init()
{
    mKickLeftPhase = mKickRightPhase = mPassPhase = mPassQuickPhase = KICK_PHASE_STAND;
    mPhaseStartCycle = MotionCycleNow();
    // Both conditions must hold. With the long kicks disabled, their kick types fall through to
    // the default below and become a quick pass.
    const bool longKicks = (actionRequest.kickType == ActionRequest::KICK_LONG_LEFT_FOOT ||
                            actionRequest.kickType == ActionRequest::KICK_LONG_RIGHT_FOOT) &&
                           ConfiguredLongKick().mEnabled;
    if (longKicks)
    {
        const bool left = actionRequest.kickType == ActionRequest::KICK_LONG_LEFT_FOOT;
        mKickMode = left ? KICK_MODE_LONG_LEFT : KICK_MODE_LONG_RIGHT;
        mLongKick.Start(ConfiguredLongKick().mSet, left, mPhaseStartCycle);
        return;
    }
    switch (actionRequest.kickType)
    {
    case ActionRequest::KICK_LEFT_FOOT: mKickMode = KICK_MODE_LEFT; break;
    case ActionRequest::KICK_RIGHT_FOOT: mKickMode = KICK_MODE_RIGHT; break;
    case ActionRequest::KICK_PASS: mKickMode = KICK_MODE_PASS; break;
    default: mKickMode = KICK_MODE_QUICK_PASS; break;
    }
}

void NaoDynamicKickEngine::playLongKick()
{
    const int32_t now = MotionCycleNow();
    Logger()["ActionLog"] << (mLongKick.mLeftFoot ? " LongKickLeft Frame" : " LongKickRight Frame")
                          << mLongKick.FrameAt(now - mLongKick.mStartCycle) << std::endl;
    // Play returns true while the key frames are still running, so its result is inverted.
    mFinished = !mLongKick.Play(now);
}

void NaoDynamicKickEngine::transitions()
{
    const Sequence& sequence = SEQUENCES[mKickMode];
    const int32_t now = MotionCycleNow();
    Logger()["ActionLog"] << sequence.name << now << "  " << mPhaseStartCycle << std::endl;
    const int32_t elapsed = now - mPhaseStartCycle;
    int32_t& current = phase();
    // Together with the strict comparison below, the 1 taken off makes a phase last exactly its
    // configured number of cycles. With standCycles 10 the limit is 9, so cycles 0 to 9 stand and
    // the change comes at elapsed 10.
    const int32_t stand = mSet.mSequences[mKickMode].standCycles - 1;
    // The rows are tried in phase order against one elapsed value. A pass therefore goes from
    // standing through the empty phase to preparing within one cycle, as both rows have the same
    // limit.
    const Transition transitions[] = {
        {KICK_PHASE_STAND, stand, sequence.passesEmptyPhase ? KICK_PHASE_EMPTY : KICK_PHASE_PREPARE},
        {KICK_PHASE_EMPTY, stand, KICK_PHASE_PREPARE},
        {KICK_PHASE_PREPARE, mSet.mPrepareCycles - 1, KICK_PHASE_SWING},
        {KICK_PHASE_SWING, mSet.mSwingCycles - 1, KICK_PHASE_END},
    };
    for (const Transition& transition : transitions)
    {
        if (current != transition.from || elapsed <= transition.after)
            continue;
        current = transition.to;
        // Restarts the phase clock, so the swing begins at time 0 of its curves.
        mPhaseStartCycle = now;
        if (current == KICK_PHASE_END)
            mFinished = true;
    }
}

void NaoDynamicKickEngine::stand()
{
    const Sequence& sequence = SEQUENCES[mKickMode];
    // Init() leaves this flag alone, so it is still true from the sequence before. Without
    // clearing it in the first phase, a second kick would end after one cycle.
    mFinished = false;
    if (sequence.kicksWithLeft)
        std::cout << "Kick1" << std::endl;
    const float seconds = mSet.mSequences[mKickMode].standSeconds;
    // While standing the torso is the origin of the chain frame, so its pose is the default matrix
    // and both feet are given relative to it.
    mLegs.Solve(Matrix(), standFoot(mSet, true), standFoot(mSet, false));
    ApplyJVel(true, seconds);
    ApplyJVel(false, seconds);
}

void NaoDynamicKickEngine::prepare()
{
    servoArms(ARMS_PREPARE);
    // Only the right kick moves its legs by joint goals while preparing. The other sequences servo
    // just the arms in this phase.
    if (!SEQUENCES[mKickMode].kicksWithLeft)
    {
        for (int joint = 0; joint < DynamicKickSet::LEG_JOINTS; ++joint)
        {
            const ServoGoal& goal = mSet.mRightKickLegs[joint];
            CalculateVel(FIRST_LEG_JOINT + joint, goal.target, goal.limit);
        }
    }

    // Planning waits for the last cycle of the phase, so the curves rest on the latest ball
    // position. With 20 prepare cycles it happens at elapsed 19, and the swing starts at 20.
    if (MotionCycleNow() - mPhaseStartCycle < mSet.mPrepareCycles - 1)
        return;
    const BallQuantities ball = measureBall();
    if (!planCurves(ball))
        abandon("its curves cannot be planned");
}

void NaoDynamicKickEngine::swing()
{
    const Sequence& sequence = SEQUENCES[mKickMode];
    const int32_t elapsed = MotionCycleNow() - mPhaseStartCycle;
    const float t = elapsed * MOTION_CYCLE_SECONDS;
    servoArms(ARMS_SWING);

    const Matrix torso = torsoPose(t);
    const Matrix foot = kickingFootPose(t);
    // Checked before the inverse kinematics, so that a pose with an infinite or undefined number
    // never reaches the legs.
    if (!isFinite(torso) || !isFinite(foot))
    {
        abandon("its planned pose is not finite");
        return;
    }
    const bool left = sequence.kicksWithLeft;
    // The support foot is the origin during the swing, hence the default matrix for it. The torso
    // and the kicking foot are both placed relative to it.
    mLegs.Solve(torso, left ? foot : Matrix(), left ? Matrix() : foot);
    // From this cycle on the kicking and the support leg have separate time constants; before it
    // they share one. A smaller constant makes a leg close in on its pose faster.
    const bool fast = elapsed >= mSet.mFastSwingCycle;
    ApplyJVel(left, fast ? mSet.mFastKickingLegSeconds : mSet.mSwingSeconds);
    ApplyJVel(!left, fast ? mSet.mFastSupportLegSeconds : mSet.mSwingSeconds);
}

void NaoDynamicKickEngine::finishPass()
{
    // Replaces the curves' last pose by a fixed one, whatever the ball position and direction
    // were.
    mLegs.Solve(mSet.mPassEndTorso, mSet.mPassEndLeftFoot, mSet.mPassEndRightFoot);
    ApplyJVel(true, mSet.mFinishSeconds);
    ApplyJVel(false, mSet.mFinishSeconds);
}

void NaoDynamicKickEngine::servoArms(int keyFrame)
{
    for (int joint = 0; joint < DynamicKickSet::ARM_JOINTS; ++joint)
    {
        const ServoGoal& goal = mSet.mArms[joint][keyFrame];
        CalculateVel(FIRST_ARM_JOINT + joint, goal.target, goal.limit);
    }
}

NaoDynamicKickEngine::BallQuantities NaoDynamicKickEngine::measureBall() const
{
    WorldModel& world = StaticModule<WorldModel>::getInstance();
    Self& me = *world.getSelf();
    const Vector3f ball = world.getBall()->GetBallLocalPos();
    // The local positions have x forward and y to the left, unlike the chain frame of the poses.
    const Vector3f fromHead = ball - me.GetHeadLocalPosition();
    const Vector3f fromRightFoot = ball - me.GetRightFootLocalPosition();
    if (SEQUENCES[mKickMode].kicksWithLeft)
        Logger()["ActionLog"] << "BallLocalPostoRightFoot: "
                              << Vector3f(-fromRightFoot.y(), fromRightFoot.x(), 0.0f) << std::endl;
    // The sign turns left into right: a ball at y = -0.05 lies 0.05 m to the right. The foot
    // distance is taken from the right foot even when the left one kicks.
    return {-ball.y(), fromHead.x(), fromRightFoot.x(), actionRequest.kickDirection};
}

bool NaoDynamicKickEngine::planCurves(const BallQuantities& ball)
{
    const DynamicKickSet::Sequence& sequence = mSet.mSequences[mKickMode];
    for (int curve = 0; curve < CURVE_COUNT; ++curve)
    {
        float values[DynamicKickSet::VIA_POINTS];
        for (int i = 0; i < DynamicKickSet::VIA_POINTS; ++i)
            values[i] = valueOf(sequence.curves[curve][i], ball, mSet.mFullTurnDirection);
        mCurves[curve].SetBreakPoints(mSet.mViaTimes, values, DynamicKickSet::VIA_POINTS, 0.0f, 0.0f);
        // Stops at the first failure. Some curves are then new and others still those of an
        // earlier kick, so the caller must not swing with them.
        if (!mCurves[curve].General())
            return false;
    }
    return true;
}

Matrix NaoDynamicKickEngine::poseFromCurves(int firstCurve, float t) const
{
    // Relies on the order of the Curve enum: three positions followed by three rotations, starting
    // at firstCurve. The rotations follow the translation in the order x, y, z; another order
    // would give a different pose.
    Matrix pose = translation(Vector3f(mCurves[firstCurve].GetYGivenX(t, 0), mCurves[firstCurve + 1].GetYGivenX(t, 0),
                                       mCurves[firstCurve + 2].GetYGivenX(t, 0)));
    pose.RotateX(gDegToRad(mCurves[firstCurve + 3].GetYGivenX(t, 0)));
    pose.RotateY(gDegToRad(mCurves[firstCurve + 4].GetYGivenX(t, 0)));
    pose.RotateZ(gDegToRad(mCurves[firstCurve + 5].GetYGivenX(t, 0)));
    return pose;
}

Matrix NaoDynamicKickEngine::torsoPose(float t) const
{
    return poseFromCurves(CURVE_TORSO_X, t);
}

Matrix NaoDynamicKickEngine::kickingFootPose(float t) const
{
    return poseFromCurves(CURVE_FOOT_X, t);
}

void NaoDynamicKickEngine::abandon(const char* reason)
{
    Logger()["ActionLog"] << "NaoAction ERROR: " << SEQUENCES[mKickMode].name << "the kick stops, " << reason
                          << " (kick direction " << actionRequest.kickDirection << ")" << std::endl;
    const float seconds = mSet.mSequences[mKickMode].standSeconds;
    mLegs.Solve(Matrix(), standFoot(mSet, true), standFoot(mSet, false));
    ApplyJVel(true, seconds);
    ApplyJVel(false, seconds);
    // The switch in executeParameterized() has already chosen its case, so finishPass() does not
    // run after this and the stand pose remains the goal. With mFinished set, the same call
    // reports the end.
    phase() = KICK_PHASE_END;
    mFinished = true;
}

void NaoDynamicKickEngine::CalculateVel(int joint, float targetDeg, float limitDeg)
{
    ServoJoint(jointAngles, jointVelocities, joint, targetDeg, limitDeg);
}

void NaoDynamicKickEngine::ApplyJVel(bool left, float seconds)
{
    mLegs.ApplyJVel(left, seconds);
}
