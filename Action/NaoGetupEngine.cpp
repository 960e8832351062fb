/*
 * Gets a fallen robot up by stepping through tables of joint targets, one call per motion cycle. A
 * call first checks whether the current phase's test joint has arrived, then turns the phase's
 * table column into joint velocities, so a new phase already moves the joints in the cycle it
 * begins. The belly and the back have a table and a transition list each, while a robot on its
 * side gets one pose and the attempt ends. Both sequences share the phase start cycle and the
 * finished flag, and the end of an attempt sets mInit, so the next call decides the side again.
 */
#include "Action/NaoGetupEngine.h"

#include "Action/JointServo.h"
#include "Action/KeyFrame.h"
#include "Action/MotionCycle.h"
#include "Math/MathFunctions.h"
#include "Utilities/Logger.h"

#include <climits>

namespace
{
typedef NaoGetupEngine::Goal Goal;
typedef NaoGetupEngine E;

// Cells of the key-frame tables: the traced and the quiet servo toward a
// target with a limit, and the sine profile from one angle to another.
constexpr Goal traced(float target, float limit) { return {E::SERVO_TRACED, target, limit, 0.0f}; }
constexpr Goal quiet(float target, float limit) { return {E::SERVO_QUIET, target, limit, 0.0f}; }
// Goal holds the target second and the start last, so the two arguments change places: sine(0,
// -90) makes a goal with target -90 and start 0.
constexpr Goal sine(float from, float to) { return {E::SERVO_SINE, to, 0.0f, from}; }

// From the belly; columns GETUP1, GETUP2, GETUP4, GETUP6, GETUP7.
const KeyFrameRow<Goal, 5> GET_UP[] = {
    {4, {traced(-120, 40), traced(-56, 40), traced(-14, 40), traced(0, 40), sine(0, -90)}},
    {5, {traced(-120, 40), traced(-50, 40), traced(-21, 40), traced(0, 40), sine(0, -90)}},
    {6, {traced(20, 40), traced(20, 40), traced(0, 40), traced(0, 40), sine(0, 7)}},
    {7, {traced(-10, 40), traced(-10, 40), traced(-1, 40), traced(0, 40), sine(0, -7)}},
    {8, {traced(-80, 40), traced(-80, 40), traced(-71, 40), traced(0, 40), traced(-90, 30)}},
    {9, {traced(80, 40), traced(80, 40), traced(78, 40), traced(0, 40), traced(90, 30)}},
    {10, {traced(-80, 40), traced(-80, 40), traced(0, 40), traced(0, 40), sine(0, -35)}},
    {11, {traced(80, 40), traced(80, 40), traced(0, 40), traced(0, 40), sine(0, 35)}},
    {12, {traced(0, 40), traced(-29, 40), traced(-70, 40), traced(-70, 40), sine(-70, 0.5f)}},
    {13, {traced(0, 40), traced(-29, 40), traced(-70, 40), traced(-70, 40), sine(-70, 0.5f)}},
    {14, {traced(0, 40), traced(0, 40), traced(23, 40), traced(-3, 40), sine(3, 0)}},
    {15, {traced(0, 40), traced(0, 40), traced(-30, 40), traced(0, 40), sine(0, 0)}},
    {16, {traced(39, 40), traced(35, 40), traced(90, 40), traced(90, 40), sine(90, 39)}},
    {17, {traced(39, 40), traced(35, 40), traced(90, 40), traced(90, 40), sine(90, 39)}},
    {18, {traced(-70, 40), traced(-25, 40), traced(-130, 40), traced(-110, 40), sine(-110, -70)}},
    {19, {traced(-70, 40), traced(-24, 40), traced(-130, 40), traced(-100, 40), sine(-100, -70)}},
    {20, {traced(38, 40), traced(60, 40), traced(35, 40), traced(0, 40), sine(0, 38)}},
    {21, {traced(38, 40), traced(59, 40), traced(34, 40), traced(0, 40), sine(0, 38)}},
    {22, {traced(0, 40), traced(-20, 40), traced(-40, 40), traced(0, 40), sine(0, 0)}},
    {23, {traced(0, 40), traced(22, 40), traced(45, 40), traced(0, 40), sine(0, 0)}},
};
// Column of each belly phase; GETUP3 and GETUP5 are never entered.
const int GET_UP_COLUMN[] = {0, 1, -1, 2, -1, 3, 4};

// From the back, columns GETUPFB1 to GETUPFB5, and the pose on the side.
const int SIDE_COLUMN = 5;
// The phase value itself picks the column here, without a map like the one for the belly, so the
// columns have to keep the order of the phases; the side pose sits behind them as column 5.
const KeyFrameRow<Goal, 6> GET_UP_FROM_BACK[] = {
    {4, {traced(-120, 40), traced(0, 40), traced(0, 40), traced(0, 40), traced(-90, 40), quiet(-120, 40)}},
    {5, {traced(-120, 40), traced(0, 40), traced(0, 40), traced(0, 40), traced(-90, 40), quiet(-120, 40)}},
    {6, {traced(0, 40), traced(0, 40), traced(0, 40), traced(0, 40), traced(7, 40), quiet(35, 40)}},
    {7, {traced(0, 40), traced(0, 40), traced(0, 40), traced(0, 40), traced(-7, 40), quiet(-35, 40)}},
    {8, {quiet(90, 40), traced(0, 40), traced(0, 40), traced(0, 40), traced(-90, 40), quiet(0, 40)}},
    {9, {quiet(-90, 40), traced(0, 40), traced(0, 40), traced(0, 40), traced(90, 40), quiet(0, 40)}},
    {10, {traced(-65, 40), traced(0, 40), traced(0, 40), traced(0, 40), traced(-35, 40), quiet(0, 40)}},
    {11, {traced(61, 40), traced(0, 40), traced(0, 40), traced(0, 40), traced(35, 40), quiet(0, 40)}},
    {12, {traced(0, 40), traced(-70, 40), traced(-70, 40), traced(-71, 40), traced(1, 40), quiet(0, 40)}},
    {13, {traced(0, 40), traced(-70, 40), traced(-70, 40), traced(-71, 40), traced(1, 40), quiet(0, 40)}},
    {14, {traced(0, 40), traced(-4, 40), traced(-4, 40), traced(3, 40), traced(0, 40), quiet(0, 40)}},
    {15, {traced(0, 40), traced(0, 40), traced(0, 40), traced(0, 40), traced(0, 40), quiet(0, 40)}},
    {16, {traced(0, 40), traced(90, 40), traced(90, 40), traced(90, 40), traced(37, 40), quiet(0, 40)}},
    {17, {traced(0, 40), traced(90, 40), traced(90, 40), traced(90, 40), traced(37, 40), quiet(0, 40)}},
    {18, {traced(0, 40), traced(0, 40), traced(-116, 40), traced(-110, 40), traced(-64, 40), quiet(0, 40)}},
    {19, {traced(0, 40), traced(0, 40), traced(0, 40), traced(-100, 40), traced(-64, 40), quiet(0, 40)}},
    {20, {traced(0, 40), traced(0, 40), traced(0, 40), traced(0, 40), traced(36, 40), quiet(0, 40)}},
    {21, {traced(0, 40), traced(0, 40), traced(0, 40), traced(0, 40), traced(36, 40), quiet(0, 40)}},
    {22, {traced(0, 40), traced(0, 40), traced(0, 40), traced(0, 40), traced(0, 40), quiet(0, 40)}},
    {23, {traced(0, 40), traced(0, 40), traced(0, 40), traced(0, 40), traced(0, 40), quiet(0, 40)}},
};

// A phase ends when `joint` is within `tolerance` of `angle` (degrees) and
// at least `minCycles` have passed, or once `maxCycles` have passed.
const int32_t FINISHED = -1;
// No elapsed count that occurs in practice gets this high, so such a phase can end only on its
// joint angle or on PHASE_CYCLE_LIMIT.
const int32_t NEVER = INT_MAX;
struct Transition
{
    int32_t from;
    int joint;
    float angle;
    float tolerance;
    int32_t minCycles;
    int32_t maxCycles;
    int32_t to;
    const char* label;
};

// Each angle tested equals the target the same phase's key frame gives that joint, such as -70 for
// joint 18 in GETUP1. Change one without the other and the phase may not count as reached, which
// here leaves only the cycle limit to end the attempt.
const Transition GET_UP_TRANSITIONS[] = {
    {E::GETUP1, 18, -70, 0.1f, 0, NEVER, E::GETUP2, "mPhase1  GETUP1 "},
    {E::GETUP2, 18, -25, 0.1f, 0, NEVER, E::GETUP4, "mPhase2 GETUP2"},
    {E::GETUP4, 20, 35, 0.1f, 0, NEVER, E::GETUP6, "mPhase4 GETUP4"},
    {E::GETUP6, 20, 0, 0.1f, 0, NEVER, E::GETUP7, "mPhase6 GETUP6"},
    {E::GETUP7, 18, -70, 1.0f, 16, NEVER, FINISHED, "mPhase7 GETUP7"},
};

// The maximum cycles let the sequence go on when a joint falls short of its angle. Called every
// cycle, it lasts at most 16 + 11 + 21 + 21 + 26 = 95 cycles, so the limit of 169 per phase is not
// what ends it.
const Transition GET_UP_FROM_BACK_TRANSITIONS[] = {
    {E::GETUPFB1, 8, 90, 0.1f, 0, 16, E::GETUPFB2, "mPhase1"},
    {E::GETUPFB2, 16, 90, 1.0f, 0, 11, E::GETUPFB3, "mPhase2"},
    {E::GETUPFB3, 18, -116, 1.0f, 0, 21, E::GETUPFB4, "mPhase3"},
    {E::GETUPFB4, 19, -100, 1.0f, 0, 21, E::GETUPFB5, "mPhase4"},
    {E::GETUPFB5, 18, -64, 1.0f, 0, 26, FINISHED, "mPhase5"},
};

// Cycles one phase may last before the attempt is given up.
const int32_t PHASE_CYCLE_LIMIT = 169;

// Whether `transition` fires from `phase` now; if so the phase moves on.
bool advance(const Transition& transition, int32_t& phase, int32_t& phaseStartCycle, bool& finished,
             const JointArray& jointAngles)
{
    if (phase != transition.from)
        return false;
    const int32_t now = MotionCycleNow();
    const int32_t elapsed = now - phaseStartCycle;
    const bool reached = gAbs(gRadToDeg(jointAngles[transition.joint]) - transition.angle) < transition.tolerance;
    // The minimum holds back a joint that arrives early. In GETUP7 joint 18 at -70.4 degrees is
    // within 1.0 of -70, but after 10 cycles the phase still goes on, and it can end from cycle
    // 16. The maximum needs no angle at all.
    if (!((reached && elapsed >= transition.minCycles) || elapsed >= transition.maxCycles))
        return false;
    // The next phase counts its cycles from here, and so does the limit in executeParameterized.
    phaseStartCycle = now;
    if (transition.to == FINISHED)
        finished = true;
    else
        phase = transition.to;
    Logger()["ActionLog"] << transition.label << std::endl;
    return true;
}
}

NaoGetupEngine::NaoGetupEngine(const GetupEngineInterfaces& interfaces) : KeyFrameGetupEngine(interfaces)
{
}

// Returns false in the cycle the attempt ends, though that cycle's key frame has still been turned
// into velocities.
bool NaoGetupEngine::executeParameterized()
{
    if (mInit)
    {
        Init();
        mInit = false;
    }

    LogStream& log = Logger()["ActionLog"];
    switch (mFallType)
    {
    case FALL_BELLY:
        gettingUp();
        log << " GetUp Phase!: " << mGetUpPhase << std::endl;
        playGetUpKeyFrame();
        break;
    case FALL_BACK:
        log << " GetUpFromBack Phase" << mGetUpFromBackPhase << std::endl;
        gettingUpFromBack();
        playGetUpFromBackKeyFrame();
        break;
    case FALL_SIDE:
        log << "On my Side!!!!" << std::endl;
        adjustment();
        // Set after the pose, so this same call returns false and a robot that stays on its side
        // is looked at afresh in the next one.
        mFinished = true;
        break;
    default:
        break;
    }

    const int32_t now = MotionCycleNow();
    // The start cycle moves with each phase change, so the limit applies to a single phase and not
    // to the whole getup.
    if (mFinished || now - mPhaseStartCycle >= PHASE_CYCLE_LIMIT)
    {
        mInit = true;
        return false;
    }
    log << "mInit: " << mInit << " mPhaseStartCycle: " << mPhaseStartCycle
        << " WM.getSelf().CurrentCycle: " << now << std::endl;
    return true;
}

void NaoGetupEngine::Init()
{
    mGetUpPhase = GETUP1;
    mGetUpFromBackPhase = GETUPFB1;
    mPhaseStartCycle = MotionCycleNow();

    mFallType = lyingSide();
    // Indexed by mFallType below, so the texts have to stay in the order of the fall types'
    // values.
    static const char* const DECISIONS[] = {"On my Belly, Getting From Belly!", "On my Back, Getting From Back!",
                                            "On my Side ,Waitting!!!"};
    Logger()["ActionLog"] << DECISIONS[mFallType] << std::endl;
}

void NaoGetupEngine::gettingUp()
{
    Logger()["ActionLog"] << "GettingUp: " << MotionCycleNow() << "  " << mPhaseStartCycle << std::endl;
    for (const Transition& transition : GET_UP_TRANSITIONS)
    {
        // Returning after the first transition that fires keeps it to one phase per call, even if
        // the next phase's joint is already at its angle.
        if (advance(transition, mGetUpPhase, mPhaseStartCycle, mFinished, jointAngles))
            return;
    }
    Logger()["ActionLog"] << "Error Phase!" << std::endl;
}

void NaoGetupEngine::gettingUpFromBack()
{
    Logger()["ActionLog"] << "GettingUpFromBack: " << MotionCycleNow() << "  " << mPhaseStartCycle << std::endl;
    // There is no early return: a transition that fires hands its new phase to the next entry in
    // the same call. The elapsed count is then 0, so only a joint already at its angle can end
    // that phase too. The list has to stay in phase order for this.
    for (const Transition& transition : GET_UP_FROM_BACK_TRANSITIONS)
        advance(transition, mGetUpFromBackPhase, mPhaseStartCycle, mFinished, jointAngles);
}

void NaoGetupEngine::playGetUpKeyFrame()
{
    // The range check comes first since the phase is then used as an index; a phase without a
    // column, marked -1, sets no velocities.
    if (mGetUpPhase < GETUP1 || mGetUpPhase > GETUP7 || GET_UP_COLUMN[mGetUpPhase] < 0)
        return;
    // An attempt that ended left mFinished set, and Init() does not clear it; the first phase
    // does.
    if (mGetUpPhase == GETUP1)
        mFinished = false;
    PlayKeyFrame(GET_UP, GET_UP_COLUMN[mGetUpPhase], [this](int joint, const Goal& goal) { play(joint, goal); });
}

void NaoGetupEngine::playGetUpFromBackKeyFrame()
{
    if (mGetUpFromBackPhase < GETUPFB1 || mGetUpFromBackPhase > GETUPFB5)
        return;
    if (mGetUpFromBackPhase == GETUPFB1)
        mFinished = false;
    PlayKeyFrame(GET_UP_FROM_BACK, mGetUpFromBackPhase, [this](int joint, const Goal& goal) { play(joint, goal); });
}

void NaoGetupEngine::adjustment()
{
    PlayKeyFrame(GET_UP_FROM_BACK, SIDE_COLUMN, [this](int joint, const Goal& goal) { play(joint, goal); });
}

void NaoGetupEngine::play(int joint, const Goal& goal)
{
    switch (goal.servo)
    {
    case SERVO_TRACED: CalculateVel1(joint, goal.target, goal.limit); break;
    case SERVO_QUIET: CalculateVel2(joint, goal.start, goal.target, goal.limit); break;
    case SERVO_SINE: CalculateVel(joint, goal.start, goal.target, goal.limit); break;
    }
}

void NaoGetupEngine::CalculateVel1(int joint, float targetDeg, float limitDeg)
{
    ServoJoint(jointAngles, jointVelocities, joint, targetDeg, limitDeg);
    Logger()["ActionLog"] << "minus: " << targetDeg << "       time: "
                          << StaticModule<WorldModel>::getInstance().getFieldInfo()->mGameTime << std::endl;
}

void NaoGetupEngine::CalculateVel2(int joint, float, float targetDeg, float limitDeg)
{
    ServoJoint(jointAngles, jointVelocities, joint, targetDeg, limitDeg);
}

void NaoGetupEngine::CalculateVel(int joint, float aDeg, float bDeg, float)
{
    ServoJointSine(jointAngles, jointVelocities, joint, aDeg, bDeg);
}
