#include "Action/NaoDynamicKickEngine.h"

#include "Action/JointServo.h"
#include "Action/KeyFrame.h"
#include "Action/MotionCycle.h"
#include "Math/MathFunctions.h"
#include "Utilities/Logger.h"

#include <cmath>
#include <iostream>

namespace
{
typedef NaoDynamicKickEngine E;

// A via-point value: constant + lateral*b + head*h + foot*f + spread*k +
// direction*d, with the ball quantities b, h, f, the kick direction d and
// k = 1 - d/30, which narrows the foot's sideways sweep as d grows.
struct ViaValue
{
    float constant;
    float lateral;
    float head;
    float foot;
    float spread;
    float direction;
};
constexpr ViaValue at(float value) { return {value, 0, 0, 0, 0, 0}; }
// b + spread*k
constexpr ViaValue ballLateral(float spread) { return {0, 1, 0, 0, spread, 0}; }
// h + offset
constexpr ViaValue headForward(float offset) { return {offset, 0, 1, 0, 0, 0}; }
// f + offset
constexpr ViaValue footForward(float offset) { return {offset, 0, 0, 1, 0, 0}; }
// share*d
constexpr ViaValue direction(float share) { return {0, 0, 0, 0, 0, share}; }

const int VIA_POINTS = 6;
// Seconds into the swing of the via-points.
const float VIA_TIMES[VIA_POINTS] = {0.0f, 0.3f, 0.6f, 0.8f, 0.88f, 1.0f};
struct ViaPoints
{
    ViaValue values[VIA_POINTS];
};

// Via-points of the twelve curves (positions in metres, angles in degrees).
const ViaPoints TORSO_X_LEFT = {{at(-0.006f), at(-0.006f), at(-0.001f), at(-0.0012f), at(-0.0011f), at(-0.0055f)}};
const ViaPoints TORSO_X_RIGHT = {{at(-0.007f), at(-0.007f), at(-0.003f), at(-0.0032f), at(-0.0031f), at(-0.0065f)}};
const ViaPoints TORSO_Y_KICK = {
    {headForward(-0.16f), headForward(-0.16f), at(-0.0222f), at(-0.0216f), at(-0.0275f), at(0.0f)}};
const ViaPoints TORSO_Y_PASS = {{at(-0.025f), at(-0.025f), at(-0.0222f), at(-0.0216f), at(-0.0275f), at(0.0f)}};
const ViaPoints TORSO_Z = {{at(0.366f), at(0.366f), at(0.366f), at(0.366f), at(0.366f), at(0.366f)}};
const ViaPoints TORSO_ROTATION_X = {{at(0), at(0), at(0), at(1.2f), at(-1.8f), at(9)}};
const ViaPoints TORSO_ROTATION_Y_LEFT = {{at(0), at(0), at(0), at(3.1f), at(4), at(3)}};
const ViaPoints TORSO_ROTATION_Y_RIGHT = {{at(0), at(0), at(0), at(-3.1f), at(-4), at(-3)}};
const ViaPoints ZERO = {{at(0), at(0), at(0), at(0), at(0), at(0)}};
const ViaPoints FOOT_X_LEFT = {{at(-0.11f), ballLateral(-0.035f), ballLateral(-0.03025f), ballLateral(-0.025f),
                                ballLateral(-0.015f), ballLateral(0.015f)}};
const ViaPoints FOOT_X_RIGHT = {{at(0.11f), ballLateral(0.035f), ballLateral(0.03025f), ballLateral(0.025f),
                                 ballLateral(0.015f), ballLateral(-0.015f)}};
const ViaPoints FOOT_X_PASS = {{at(-0.11f), at(-0.11f), at(-0.1075f), at(-0.1f), at(-0.08f), at(-0.05f)}};
const ViaPoints FOOT_X_QUICK_PASS = {{at(-0.11f), ballLateral(-0.035f), ballLateral(-0.03025f), ballLateral(-0.02f),
                                      ballLateral(-0.015f), ballLateral(0.015f)}};
const ViaPoints FOOT_Y = {{at(0.0072f), at(0.0072f), at(0.0079f), at(-0.04f), at(0), at(0.2f)}};
const ViaPoints FOOT_Y_QUICK_PASS = {{footForward(-0.14f), footForward(-0.14f), footForward(-0.15f),
                                      footForward(-0.18f), footForward(-0.135f), footForward(0.06f)}};
const ViaPoints FOOT_Z = {{at(0.0082f), at(0.02f), at(0.04f), at(0.07f), at(0.029f), at(0.07f)}};
const ViaPoints FOOT_ROTATION_X = {{at(0), at(0), at(-7), at(-12), at(7), at(12)}};
const ViaPoints FOOT_ROTATION_Z_LEFT = {
    {at(0), at(0), at(0), at(0), direction(1.0f / 3.0f), direction(1.0f)}};
const ViaPoints FOOT_ROTATION_Z_RIGHT = {
    {at(0), at(0), at(0), at(0), direction(-1.0f / 3.0f), direction(-1.0f)}};

// Phase 0 -> `to` once more than `after` cycles have passed in `from`.
struct Transition
{
    int32_t from;
    int32_t after;
    int32_t to;
};

// One sequence: its names in the traces, phase timing, how long the legs
// take to reach the stand pose, the kicking foot, whether the swing ends in
// the pass's fixed pose, and its curves in the order of E::Curve.
struct Sequence
{
    const char* name;
    const char* phaseName;
    Transition transitions[4];
    float standSeconds;
    bool kicksWithLeft;
    bool endsWithFixedPose;
    const ViaPoints* curves[E::CURVE_COUNT];
};

const Transition KICK_TRANSITIONS[4] = {
    {E::KICK_PHASE_STAND, 14, E::KICK_PHASE_PREPARE},
    {E::KICK_PHASE_PREPARE, 20, E::KICK_PHASE_SWING},
    {E::KICK_PHASE_SWING, 50, E::KICK_PHASE_END},
    {-1, 0, 0},
};

// By E::KickMode.
const Sequence SEQUENCES[] = {
    {"KickLeft: ",
     " KickLeft Phase",
     {KICK_TRANSITIONS[0], KICK_TRANSITIONS[1], KICK_TRANSITIONS[2], KICK_TRANSITIONS[3]},
     0.15f,
     true,
     false,
     {&TORSO_X_LEFT, &TORSO_Y_KICK, &TORSO_Z, &TORSO_ROTATION_X, &TORSO_ROTATION_Y_LEFT, &ZERO, &FOOT_X_LEFT,
      &FOOT_Y, &FOOT_Z, &FOOT_ROTATION_X, &ZERO, &FOOT_ROTATION_Z_LEFT}},
    {"KickRight: ",
     " KickRight Phase",
     {KICK_TRANSITIONS[0], KICK_TRANSITIONS[1], KICK_TRANSITIONS[2], KICK_TRANSITIONS[3]},
     0.15f,
     false,
     false,
     {&TORSO_X_RIGHT, &TORSO_Y_KICK, &TORSO_Z, &TORSO_ROTATION_X, &TORSO_ROTATION_Y_RIGHT, &ZERO, &FOOT_X_RIGHT,
      &FOOT_Y, &FOOT_Z, &FOOT_ROTATION_X, &ZERO, &FOOT_ROTATION_Z_RIGHT}},
    {"Passing: ",
     " Passing Phase",
     {{E::KICK_PHASE_STAND, 19, E::KICK_PHASE_EMPTY},
      {E::KICK_PHASE_EMPTY, 19, E::KICK_PHASE_PREPARE},
      KICK_TRANSITIONS[1],
      KICK_TRANSITIONS[2]},
     0.2f,
     true,
     true,
     {&TORSO_X_RIGHT, &TORSO_Y_PASS, &TORSO_Z, &TORSO_ROTATION_X, &TORSO_ROTATION_Y_LEFT, &ZERO, &FOOT_X_PASS,
      &FOOT_Y, &FOOT_Z, &FOOT_ROTATION_X, &ZERO, &FOOT_ROTATION_Z_LEFT}},
    {"PassingQuick: ",
     " PassingQuick Phase",
     {{E::KICK_PHASE_STAND, 9, E::KICK_PHASE_PREPARE}, KICK_TRANSITIONS[1], KICK_TRANSITIONS[2],
      KICK_TRANSITIONS[3]},
     0.1f,
     true,
     true,
     {&TORSO_X_RIGHT, &TORSO_Y_PASS, &TORSO_Z, &TORSO_ROTATION_X, &TORSO_ROTATION_Y_LEFT, &ZERO,
      &FOOT_X_QUICK_PASS, &FOOT_Y_QUICK_PASS, &FOOT_Z, &FOOT_ROTATION_X, &ZERO, &FOOT_ROTATION_Z_LEFT}},
};

// The stand pose: torso at the origin, feet under the hips.
const Vector3f STAND_LEFT_FOOT(-0.055f, 0.0f, -0.36f);
const Vector3f STAND_RIGHT_FOOT(0.055f, 0.0f, -0.36f);

// The arms while preparing (slowly, limit 1) and swinging (limit 30).
const int ARMS_PREPARE = 0;
const int ARMS_SWING = 1;
const KeyFrameRow<ServoGoal, 2> ARMS[] = {
    {4, {{-120, 1}, {-120, 30}}}, {5, {{-120, 1}, {-120, 30}}}, {6, {{20, 1}, {20, 30}}},
    {7, {{-10, 1}, {-10, 30}}},   {8, {{-80, 1}, {-80, 30}}},   {9, {{80, 1}, {80, 30}}},
    {10, {{-80, 1}, {-80, 30}}},  {11, {{80, 1}, {80, 30}}},
};
// The legs while preparing a kick with the right foot.
const KeyFrameRow<ServoGoal, 1> RIGHT_KICK_LEGS[] = {
    {12, {{0, 2}}},  {13, {{0, 2}}},  {14, {{-19, 2}}}, {15, {{-10, 2}}}, {16, {{5, 6}}},   {17, {{6, 4}}},
    {18, {{-9, 5}}}, {19, {{-10, 4}}}, {20, {{5, 5}}},  {21, {{6, 4}}},   {22, {{10, 3}}}, {23, {{10, 2}}},
};

// Planning happens in the last cycle of the preparation.
const int32_t PLANNING_CYCLE = 20;
// From this cycle of the swing (0.8 s) the legs follow faster.
const int32_t FAST_SWING_CYCLE = 40;
const float SWING_SECONDS = 0.1f;
const float FAST_KICKING_LEG_SECONDS = 0.04f;
const float FAST_SUPPORT_LEG_SECONDS = 0.02f;
const float FINISH_SECONDS = 0.05f;
// The kick direction at which the foot no longer sweeps sideways, degrees.
const float FULL_TURN_DIRECTION = 30.0f;

// The pass ends in these fixed poses (rows of rotation and translation).
const Matrix PASS_END_TORSO(0.998597f, -0.00345847f, 0.0528305f, -0.0207504f, 0.00259652f, 0.999863f, 0.0163753f,
                            0.0024535f, -0.0528799f, -0.0162151f, 0.998469f, 0.331f, 0.0f, 0.0f, 0.0f, 1.0f);
const Matrix PASS_END_LEFT_FOOT(0.998316f, -0.0273728f, 0.0511464f, -0.125051f, 0.0207842f, 0.991917f, 0.125177f,
                                0.0167485f, -0.0541594f, -0.123903f, 0.990815f, -0.00254771f, 0.0f, 0.0f, 0.0f,
                                1.0f);
const Matrix PASS_END_RIGHT_FOOT(Matrix::GetTranslation(Vector3f(-0.0175075f, 0.024634f, -0.0355508f)));

float valueOf(const ViaValue& via, const E::BallQuantities& ball)
{
    const float spread = 1.0f - ball.direction / FULL_TURN_DIRECTION;
    return via.constant + via.lateral * ball.lateral + via.head * ball.fromHead + via.foot * ball.fromFoot +
           via.spread * spread + via.direction * ball.direction;
}

bool isFinite(const Matrix& pose)
{
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            if (!std::isfinite(pose(row, column)))
                return false;
    return true;
}

Matrix translation(const Vector3f& position) { return Matrix::GetTranslation(position); }
}

NaoDynamicKickEngine::NaoDynamicKickEngine(const KickEngineInterfaces& interfaces)
    : KickEngine(interfaces), mKickLeftPhase(KICK_PHASE_STAND), mKickRightPhase(KICK_PHASE_STAND),
      mPassPhase(KICK_PHASE_STAND), mPassQuickPhase(KICK_PHASE_STAND), mKickMode(KICK_MODE_NONE),
      mPhaseStartCycle(0), mInit(true), mFinished(false), mLegs(jointAngles, jointVelocities),
      mUnusedPhase(KICK_PHASE_STAND)
{
}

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
    if (mKickMode >= KICK_MODE_LEFT && mKickMode < KICK_MODE_NONE)
    {
        transitions();
        Logger()["ActionLog"] << SEQUENCES[mKickMode].phaseName << phase() << std::endl;
        switch (phase())
        {
        case KICK_PHASE_STAND: stand(); break;
        case KICK_PHASE_PREPARE: prepare(); break;
        case KICK_PHASE_SWING: swing(); break;
        case KICK_PHASE_END:
            if (SEQUENCES[mKickMode].endsWithFixedPose)
                finishPass();
            break;
        default: break;
        }
    }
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
    switch (actionRequest.kickType)
    {
    case ActionRequest::KICK_LEFT_FOOT: mKickMode = KICK_MODE_LEFT; break;
    case ActionRequest::KICK_RIGHT_FOOT: mKickMode = KICK_MODE_RIGHT; break;
    case ActionRequest::KICK_PASS: mKickMode = KICK_MODE_PASS; break;
    default: mKickMode = KICK_MODE_QUICK_PASS; break;
    }
}

void NaoDynamicKickEngine::transitions()
{
    const Sequence& sequence = SEQUENCES[mKickMode];
    const int32_t now = MotionCycleNow();
    Logger()["ActionLog"] << sequence.name << now << "  " << mPhaseStartCycle << std::endl;
    const int32_t elapsed = now - mPhaseStartCycle;
    int32_t& current = phase();
    for (const Transition& transition : sequence.transitions)
    {
        if (current != transition.from || elapsed <= transition.after)
            continue;
        current = transition.to;
        mPhaseStartCycle = now;
        if (current == KICK_PHASE_END)
            mFinished = true;
    }
}

void NaoDynamicKickEngine::stand()
{
    const Sequence& sequence = SEQUENCES[mKickMode];
    mFinished = false;
    if (sequence.kicksWithLeft)
        std::cout << "Kick1" << std::endl;
    mLegs.Solve(Matrix(), translation(STAND_LEFT_FOOT), translation(STAND_RIGHT_FOOT));
    ApplyJVel(true, sequence.standSeconds);
    ApplyJVel(false, sequence.standSeconds);
}

void NaoDynamicKickEngine::prepare()
{
    const Sequence& sequence = SEQUENCES[mKickMode];
    auto servo = [this](int joint, const ServoGoal& goal) { CalculateVel(joint, goal.target, goal.limit); };
    PlayKeyFrame(ARMS, ARMS_PREPARE, servo);
    if (!sequence.kicksWithLeft)
        PlayKeyFrame(RIGHT_KICK_LEGS, 0, servo);

    if (MotionCycleNow() - mPhaseStartCycle < PLANNING_CYCLE)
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
    PlayKeyFrame(ARMS, ARMS_SWING,
                 [this](int joint, const ServoGoal& goal) { CalculateVel(joint, goal.target, goal.limit); });

    const Matrix torso = torsoPose(t);
    const Matrix foot = kickingFootPose(t);
    if (!isFinite(torso) || !isFinite(foot))
    {
        abandon("its planned pose is not finite");
        return;
    }
    const bool left = sequence.kicksWithLeft;
    mLegs.Solve(torso, left ? foot : Matrix(), left ? Matrix() : foot);
    const bool fast = elapsed >= FAST_SWING_CYCLE;
    ApplyJVel(left, fast ? FAST_KICKING_LEG_SECONDS : SWING_SECONDS);
    ApplyJVel(!left, fast ? FAST_SUPPORT_LEG_SECONDS : SWING_SECONDS);
}

void NaoDynamicKickEngine::finishPass()
{
    mLegs.Solve(PASS_END_TORSO, PASS_END_LEFT_FOOT, PASS_END_RIGHT_FOOT);
    ApplyJVel(true, FINISH_SECONDS);
    ApplyJVel(false, FINISH_SECONDS);
}

NaoDynamicKickEngine::BallQuantities NaoDynamicKickEngine::measureBall() const
{
    WorldModel& world = StaticModule<WorldModel>::getInstance();
    Self& me = *world.getSelf();
    const Vector3f ball = world.getBall()->GetBallLocalPos();
    const Vector3f fromHead = ball - me.GetHeadLocalPosition();
    const Vector3f fromRightFoot = ball - me.GetRightFootLocalPosition();
    if (SEQUENCES[mKickMode].kicksWithLeft)
        Logger()["ActionLog"] << "BallLocalPostoRightFoot: "
                              << Vector3f(-fromRightFoot.y(), fromRightFoot.x(), 0.0f) << std::endl;
    return {-ball.y(), fromHead.x(), fromRightFoot.x(), actionRequest.kickDirection};
}

bool NaoDynamicKickEngine::planCurves(const BallQuantities& ball)
{
    const Sequence& sequence = SEQUENCES[mKickMode];
    for (int curve = 0; curve < CURVE_COUNT; ++curve)
    {
        float values[VIA_POINTS];
        for (int i = 0; i < VIA_POINTS; ++i)
            values[i] = valueOf(sequence.curves[curve]->values[i], ball);
        mCurves[curve].SetBreakPoints(VIA_TIMES, values, VIA_POINTS, 0.0f, 0.0f);
        if (!mCurves[curve].General())
            return false;
    }
    return true;
}

Matrix NaoDynamicKickEngine::poseFromCurves(int firstCurve, float t) const
{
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
    const float seconds = SEQUENCES[mKickMode].standSeconds;
    mLegs.Solve(Matrix(), translation(STAND_LEFT_FOOT), translation(STAND_RIGHT_FOOT));
    ApplyJVel(true, seconds);
    ApplyJVel(false, seconds);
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
