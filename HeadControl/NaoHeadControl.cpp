/*
 * Sets the head's pan and tilt for one cycle: execute picks an operation from a table by the
 * requested motion type. Scans and sideways looks plan a path and take its next point through
 * followPath, while ball and goal looks add the seen direction to the current joint angles. Both
 * routes end in setJointsDirect, which also hands the clipped angles to the planner as its next
 * start. AutoMode switches between searching, tracking and watching by how long the ball has been
 * seen or lost.
 */
#include "HeadControl/NaoHeadControl.h"

#include "Module/HeadMotionRequest.h"
#include "RobotModel/Nao.h"
#include "Utilities/Logger.h"
#include <iostream>

namespace
{
// These index the robot model's link array in jointDeg.
const int HEAD_PITCH_ID = 2;
const int NECK_YAW_ID = 3;

// Operation of each head-motion type, indexed by the type.
void (NaoHeadControl::*const HEAD_MOTIONS[])() = {
    &NaoHeadControl::IntelligenceMode, // HM_INTELLIGENCE_MODE
    &NaoHeadControl::AutoMode,         // HM_AUTO_MODE
    &NaoHeadControl::HandMode,         // HM_HAND_MODE
    &NaoHeadControl::LookForward,      // HM_LOOK_FORWARD
    &NaoHeadControl::LookLeft,         // HM_LOOK_LEFT
    &NaoHeadControl::LookRight,        // HM_LOOK_RIGHT
    &NaoHeadControl::LookAtBall,       // HM_LOOK_AT_BALL
    &NaoHeadControl::LookAtOurGoal,    // HM_LOOK_AT_OUR_GOAL
    &NaoHeadControl::LookAtOppGoal,    // HM_LOOK_AT_OPP_GOAL
};
// Bounds the index in execute, so the table and the motion types have to stay in the same order.
const int HEAD_MOTION_COUNT = sizeof(HEAD_MOTIONS) / sizeof(HEAD_MOTIONS[0]);

// One full scan: (tilt, pan, duration in ms of the segment leading to it);
// the pan sign is that of the side scanned first.
struct ScanPoint
{
    float tilt;
    float pan;
    long duration;
};
// The first segment starts wherever the head is, so init may stretch it: from pan 120 it takes 80
// ms instead of 45. The later segments are already slower than the default speeds allow.
const ScanPoint SCAN_ALL_DIRECTIONS[] = {
    {-45, 0, 45},    {-45, 0, 60},  {-45, 60, 60}, {-45, 120, 120},
    {0, 120, 120},   {0, 60, 120},  {0, 0, 60},    {-45, 0, 45},
};
const int SCAN_ALL_DIRECTIONS_COUNT = sizeof(SCAN_ALL_DIRECTIONS) / sizeof(SCAN_ALL_DIRECTIONS[0]);

const long SCAN_AWAY_FROM_BALL_MS = 600;
const long LOOK_SIDEWAYS_MS = 240;
// Ball seen this long without a break: track no longer, watch.
const int32_t TRACK_CYCLES = 200;
// Ball unseen this long while watching: search.
const int32_t WATCH_LOST_CYCLES = 20;
// Ball this far behind the player along the field: look at the own goal.
const float BALL_BEHIND_DISTANCE = 0.3f;
const int FORWARD1_ROLE = 1;

float jointDeg(int id)
{
    // Holding the shared pointer keeps the array alive during the read; without links the joint
    // counts as 0 degrees.
    const std::shared_ptr<Link[]> links = StaticModule<Nao>::getInstance().GetLink();
    return links ? gRadToDeg(links[id].q) : 0.0f;
}
} // namespace

NaoHeadControl::NaoHeadControl(ModuleHandler& handler, const HeadControlInterfaces& interfaces, WorldModel& world)
    : HeadControl(interfaces), mModuleHandler(handler), mWorld(world), mPanRange(-120.0f, 120.0f),
      mTiltRange(-45.0f, 45.0f)
{
    // The planner's own speeds start at 0 and are divisors in its minimum time, so they are set
    // before a path can be planned.
    mPathPlanner.panSpeed = mPanSpeed;
    mPathPlanner.tiltSpeed = mTiltSpeed;
}

void NaoHeadControl::execute()
{
    const int32_t type = headMotionRequest.headMotionType;
    // The type is used directly as an index, so a value outside the table ends here and leaves the
    // pan and tilt request untouched.
    if (type < 0 || type >= HEAD_MOTION_COUNT)
    {
        std::cerr << "There is No Such headMotionType!" << std::endl;
        return;
    }
    (this->*HEAD_MOTIONS[type])();
}

void NaoHeadControl::setJointsDirect(float pan, float tilt)
{
    const float clippedPan = mPanRange.limit(pan);
    const float clippedTilt = mTiltRange.limit(tilt);
    // A scan that follows tracking starts from these angles and so continues from where the head
    // was last sent.
    mPathPlanner.lastPan = clippedPan;
    mPathPlanner.lastTilt = clippedTilt;
    headMotionRequest.pan = clippedPan;
    headMotionRequest.tilt = clippedTilt;
}

// The stamp moves only when this is called. With the ball last noted at cycle 500, a call at 520
// without it returns 20.
int32_t NaoHeadControl::BallTime_SinceLastSeen()
{
    if (mWorld.SeeBall())
        mLastBallSeenCycle = now();
    return now() - mLastBallSeenCycle;
}

// Works the other way round: it stamps cycles without the ball, so unseen at 500 and seen from
// then on gives 30 at cycle 530.
int32_t NaoHeadControl::BallTime_KeepSeeing()
{
    if (!mWorld.SeeBall())
        mLastBallUnseenCycle = now();
    return now() - mLastBallUnseenCycle;
}

void NaoHeadControl::followPath()
{
    float pan = 0.0f;
    float tilt = 0.0f;
    // The returned finished flag is not needed here, as the scans query isLastPathFinished before
    // planning again.
    mPathPlanner.getAngles(pan, tilt);
    setJointsDirect(pan, tilt);
}

void NaoHeadControl::ScanAllDirection()
{
    Logger()["ActionLog"] << "ScanAllDirection" << std::endl;
    // A new path is planned only when the old one has ended; until then calls just advance it. The
    // flag flips with each new scan, so the sides alternate.
    if (mPathPlanner.isLastPathFinished())
    {
        const float side = mScanRight ? -1.0f : 1.0f;
        Vector3f targets[SCAN_ALL_DIRECTIONS_COUNT];
        long durations[SCAN_ALL_DIRECTIONS_COUNT];
        for (int i = 0; i < SCAN_ALL_DIRECTIONS_COUNT; ++i)
        {
            targets[i] = Vector3f(0.0f, SCAN_ALL_DIRECTIONS[i].tilt, side * SCAN_ALL_DIRECTIONS[i].pan);
            durations[i] = SCAN_ALL_DIRECTIONS[i].duration;
        }
        mPathPlanner.init(targets, durations, SCAN_ALL_DIRECTIONS_COUNT, true);
        mScanRight = !mScanRight;
    }
    followPath();
}

void NaoHeadControl::ScanAwayFromBall()
{
    if (mPathPlanner.isLastPathFinished())
    {
        const float side = mScanRight ? -1.0f : 1.0f;
        // Tilts at the present pan first, then swings to the side, tilts back and returns to pan
        // 0.
        const Vector3f targets[] = {Vector3f(0.0f, 45.0f, mPathPlanner.lastPan), Vector3f(0.0f, 45.0f, side * 120.0f),
                                    Vector3f(0.0f, -45.0f, side * 120.0f), Vector3f(0.0f, -45.0f, 0.0f)};
        // The first tilt gets its minimum time and the others 600 / 4 = 150 ms, unless the speed
        // needs more: a swing from pan 120 to -120 takes 160 ms.
        mPathPlanner.oldInit(targets, 4, SCAN_AWAY_FROM_BALL_MS);
        mScanRight = !mScanRight;
    }
    followPath();
}

void NaoHeadControl::LookTowards(float tilt, float pan)
{
    const Vector3f target(0.0f, tilt, pan);
    // Planned anew on each call, so only the first frame of each path is used. 240 ms are 12
    // frames, so a call covers a twelfth of the remaining way: from pan 0 towards 120 the head is
    // sent to 10, then to about 19.2.
    mPathPlanner.oldInit(&target, 1, LOOK_SIDEWAYS_MS);
    followPath();
}

void NaoHeadControl::LookLeft()
{
    // Makes the next scan begin on the side opposite to this look.
    mScanRight = true;
    LookTowards(0.0f, 120.0f);
}

void NaoHeadControl::LookRight()
{
    mScanRight = false;
    LookTowards(0.0f, -120.0f);
}

void NaoHeadControl::LookForward()
{
    headMotionRequest.tilt = 0.0f;
    headMotionRequest.pan = 0.0f;
}

void NaoHeadControl::LookAtBall()
{
    if (!mWorld.SeeBall())
    {
        ScanAllDirection();
        return;
    }
    const Ball& ball = *mWorld.getBall();
    float yaw = gNormalizeDeg(static_cast<float>(ball.GetBallTheta()));
    float pitch = gNormalizeDeg(static_cast<float>(ball.GetBallPhi()));
    LogStream& log = Logger()["ActionLog"];
    log << "yaw : " << yaw << "  pitch : " << pitch << std::endl;
    // The seen direction counts from where the head points, so the joint angle is added: a ball at
    // 10 degrees with the neck at 20 gives a target of 30.
    yaw += jointDeg(NECK_YAW_ID);
    pitch += jointDeg(HEAD_PITCH_ID);
    log << "yaw : " << yaw << "  pitch : " << pitch << std::endl;
    setJointsDirect(yaw, pitch);
}

void NaoHeadControl::IntelligenceMode()
{
    // With the player at x 2.0 and the ball at 1.5 the difference of 0.5 exceeds 0.3, which
    // selects the own goal.
    if (mWorld.getSelf()->mPos.x() - mWorld.getBall()->mPos.x() > BALL_BEHIND_DISTANCE)
        LookAtOurGoal();
    else
        LookAtOppGoal();
}

void NaoHeadControl::AutoMode()
{
    LogStream& log = Logger()["ActionLog"];
    // Querying both counters on every call keeps their stamps current in whichever state the
    // switch is.
    log << "BallTime_SinceLastSeen : " << BallTime_SinceLastSeen() << std::endl;
    log << "BallTime_KeepSeeing: " << BallTime_KeepSeeing() << std::endl;
    // A call that changes the state sets no angles; the new state acts from the next call on.
    switch (mAutoState)
    {
    case AUTO_SEARCH:
        if (mWorld.SeeBall())
            mAutoState = AUTO_TRACK;
        else
            ScanAllDirection();
        break;
    case AUTO_TRACK:
        if (!mWorld.SeeBall())
            mAutoState = AUTO_SEARCH;
        else if (BallTime_KeepSeeing() > TRACK_CYCLES)
            mAutoState = AUTO_WATCH;
        else
            LookAtBall();
        break;
    case AUTO_WATCH:
        // Up to 20 unseen cycles are tolerated here. Meanwhile a player that cannot localize scans
        // away from the ball, unless it has role 1.
        if (BallTime_SinceLastSeen() > WATCH_LOST_CYCLES)
            mAutoState = AUTO_SEARCH;
        else if (!mWorld.CanLocalize() && mWorld.getSelf()->roleinteam != FORWARD1_ROLE)
            ScanAwayFromBall();
        else
            LookAtBall();
        break;
    default:
        break;
    }
}

void NaoHeadControl::LookAtOurGoal()
{
    // Each goal has its own flag, passed by reference, so searching for one leaves the other's
    // mode alone.
    LookAtGoal(G1L, G2L, mOurGoalInScanMode);
}

void NaoHeadControl::LookAtOppGoal()
{
    LookAtGoal(G1R, G2R, mOppGoalInScanMode);
}

void NaoHeadControl::LookAtGoal(VisionObject post1, VisionObject post2, bool& inScanMode)
{
    LogStream& log = Logger()["OutputLog"];
    log << "Time: " << mWorld.getFieldInfo()->mGameTime;
    const VisionSense& first = mWorld.getVisionSense(post1);
    const VisionSense& second = mWorld.getVisionSense(post2);
    const VisionSense& ball = mWorld.getVisionSense(B);
    const bool vision = mWorld.getVisionState();
    // A distance of exactly 0 is neither seen nor missing: it does not start a scan, nor does it
    // let one end.
    const bool allSeen = first.distance > 0 && second.distance > 0 && ball.distance > 0;
    const bool oneMissing = first.distance < 0 || second.distance < 0 || ball.distance < 0;
    if (inScanMode || (vision && oneMissing))
    {
        ScanAllDirection();
        // Only a cycle with vision can end the scan, and aiming begins with the call after it.
        inScanMode = !(vision && allSeen);
        return;
    }
    log << "Can See Both of the Goals" << std::endl;
    const float ballTheta = gNormalizeDeg(static_cast<float>(ball.theta));
    const float ballPhi = gNormalizeDeg(static_cast<float>(ball.phi));
    // The posts are averaged first, so the ball weighs as much as both together: posts at 10 and
    // 30 with the ball at 0 give 10.
    float yaw = static_cast<float>(((first.theta + second.theta) / 2.0 + ballTheta) / 2.0);
    float pitch = static_cast<float>(((first.phi + second.phi) / 2.0 + ballPhi) / 2.0);
    const float neckYaw = jointDeg(NECK_YAW_ID);
    const float headPitch = jointDeg(HEAD_PITCH_ID);
    yaw = gNormalizeDeg(yaw) + neckYaw;
    pitch = gNormalizeDeg(pitch) + headPitch;
    setJointsDirect(yaw, pitch);
    log << "yaw: " << yaw << " pitch: " << pitch << std::endl;
    log << "oppLeftGoal.phi: " << first.phi << " oppLeftGoal.theta: " << first.theta << std::endl;
    log << "oppRightGoal.phi: " << second.phi << " oppRightGoal.theta: " << second.theta << std::endl;
    log << headPitch << " " << neckYaw << std::endl;
}
