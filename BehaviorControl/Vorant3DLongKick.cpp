// The long kick of the match behaviour: the walk into the place where the
// ball lies in front of a kicking foot as the kick wants it, the robot
// facing the aim, standing still there, and the kick. The walk goes
// quickly to a line behind the ball along the aim and walks in along it,
// slowly at the end: the feet come to rest precisely only after slow
// steps straight on. The last check is made standing, from the feet as
// the joint angles place them and the ball as seen.

#include "BehaviorControl/Vorant3DBehaviorControl.h"

#include "BehaviorControl/ApproachStep.h"
#include "BehaviorControl/BallTarget.h"
#include "RobotModel/Nao.h"
#include "Utilities/Logger.h"
#include "Utilities/XMLParser.h"
#include <algorithm>
#include <cmath>

namespace
{
// Forward steps of the creep at the end (metres per step).
const float CREEP = 0.025f;
// To the line and along it: quick while far, braking in time to creep.
// The walking engine brakes its forward step by 0.0015 m a cycle, which
// covers 52 v^2 metres from a step of v; the brake is 0.9 of what that allows.
// Sideways it brakes by 0.001 m a cycle, which covers 80 v^2 metres; the
// sideways brake likewise.
const ApproachGains APPROACH_GAINS{0.1f, 0.05f, 10.0f, 0.125f, CREEP, 0.09f, 0.3f, 0.7f};
// Standing, the torso turns slower than this (degrees per second) once
// the stand posture has settled.
const float STILL_GYRO = 1.0f;
// The line runs LINE_START behind the kicking spot along the aim. On it
// means: the feet at most LINE_LENGTH behind the spot and BEHIND_MARGIN
// beyond it, LINE_WIDTH to either side, the robot facing the aim within
// LINE_HEADING.
const float LINE_START = 0.2f;
const float LINE_LENGTH = 0.3f;
const float BEHIND_MARGIN = 0.03f;
const float LINE_WIDTH = 0.05f;
const float LINE_HEADING = 10.0f;
// Along the line the walk brakes to the creep at CREEP_ZONE behind the
// spot, closing the gap to the side by LINE_SIDEWAYS_GAIN of it per step,
// at most LINE_SIDEWAYS and braking sideways as the walk to the line does;
// in the zone it creeps on, still closing it.
const float CREEP_ZONE = 0.05f;
const float LINE_SIDEWAYS_GAIN = 0.5f;
const float LINE_SIDEWAYS = 0.02f;
// Turning on the line: at most this, degrees per step.
const float LINE_TURN = 4.0f;
// Asked to stand from the creep, the foot in front comes to rest this much
// farther on (measured in the real server: 0 to 0.035 m).
const float CREEP_CARRY = 0.016f;
// The robot stands to be checked with the feet as far off the spot to the
// side, and facing as far off the aim, as this many times the tolerance:
// the check standing is the one that counts, and a walk back costs seconds.
const float STAND_LENIENCE = 1.5f;
// Backing off from a place that did not do: steps back until this far
// behind the creep zone.
const float BACK_OFF_STEP = 0.03f;
const float BACK_OFF_MARGIN = 0.03f;
// A walk to the line whose straight way passes nearer than this to the
// ball goes round it: by the point ROUND_BACK behind it and ROUND_SIDE to
// the robot's side of the aim.
const float BALL_CLEARANCE = 0.2f;
const float ROUND_BACK = 0.35f;
const float ROUND_SIDE = 0.3f;
// Farther than FACE_WAY_DISTANCE from the spot the robot faces the way it
// walks, as far as the aim's FaceWayMost lets it; nearer than
// FACE_AIM_DISTANCE it faces the aim; in between it turns from one to the
// other.
const float FACE_WAY_DISTANCE = 1.0f;
const float FACE_AIM_DISTANCE = 0.4f;
// A held aim is let go once the target lies this far off it (degrees).
const float AIM_HOLD = 10.0f;
// The other foot is taken only while this far from the spot, and once the
// robot is this far over on the other side of the aim.
const float FOOT_CHOICE_DISTANCE = 0.5f;
const float FOOT_SWITCH_SIDE = 0.1f;

// Distance from p to the segment a-b.
float distanceToSegment(const Vector2f& p, const Vector2f& a, const Vector2f& b)
{
    const Vector2f ab = b - a;
    const float length = ab.Dot(ab);
    const float t = length > 0.0f ? std::clamp((p - a).Dot(ab) / length, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).Length();
}
} // namespace

void Vorant3DBehaviorControl::LongKickTo(Vector2f target)
{
    const BallTarget ballTarget(mSkillState);
    SkillState& state = mSkillState;
    const LongKickAim& aim = longKickAim();
    // A shot the decisions left off starts afresh.
    const int32_t cycle = mWorld.getSelf()->CurrentCycle;
    if (cycle - state.mLongKickCycle > 1)
    {
        state.mLongKickPhase = SkillState::LONG_KICK_APPROACH;
        state.mLongKickFootChosen = false;
        state.mLongKickAimHeld = false;
    }
    state.mLongKickCycle = cycle;
    const Vector2f ball = ballPosition();
    // The aim is held from the line on: the target moves with the keeper,
    // and a robot turning after it would never stand still.
    const float aimed = (target - ball).NormalizedOr(bodyToField(Vector2f(1.0f, 0.0f))).GetAngleDeg();
    if (!state.mLongKickAimHeld || gAbs(gNormalizeDeg(aimed - state.mLongKickHeading)) > AIM_HOLD)
        state.mLongKickHeading = aimed;
    const float heading = state.mLongKickHeading;
    const Vector2f forward(gCos(gDegToRad(heading)), gSin(gDegToRad(heading)));
    const Vector2f leftward(-forward.y(), forward.x());
    // Where the feet stand decides the kick.
    const Vector2f own = ball - feetMiddleToBall(forward);
    const float across = (own - ball).Dot(leftward);

    Vector2f spot = FeetSpotFor(ball, heading, state.mLongKickLeft, aim.wanted);
    // Standing to the right of the aim the left foot is the nearer one.
    const bool fartherLeft = across > 0.0f;
    if (!state.mLongKickFootChosen
        || ((spot - own).Length() > FOOT_CHOICE_DISTANCE && fartherLeft == state.mLongKickLeft
            && gAbs(across) > FOOT_SWITCH_SIDE))
    {
        state.mLongKickFootChosen = true;
        state.mLongKickLeft = !fartherLeft;
        spot = FeetSpotFor(ball, heading, state.mLongKickLeft, aim.wanted);
    }
    const Vector2f toSpot = spot - own;
    // In the kick's frame: how far the feet must still go along the aim and
    // to its left.
    const float offAlong = toSpot.Dot(forward);
    const float offAcross = toSpot.Dot(leftward);
    const float headingError = gNormalizeDeg(heading - torsoYaw());
    const float turn = std::clamp(APPROACH_GAINS.turnGain * headingError, -LINE_TURN, LINE_TURN);
    const float sidewaysMost = gMin(LINE_SIDEWAYS, APPROACH_GAINS.sidewaysBrake * std::sqrt(gAbs(offAcross)));
    const float sidewaysStep = std::clamp(LINE_SIDEWAYS_GAIN * offAcross, -sidewaysMost, sidewaysMost);

    LogStream& log = Logger()["BehaviorControlLog"];
    const float time = mWorld.getFieldInfo()->mGameTime;
    log << "LongKickTo: " << target << " ball: " << ball << " spot: " << spot << " foot: "
        << (state.mLongKickLeft ? "left" : "right") << " phase: " << state.mLongKickPhase << " along " << offAlong
        << " across " << offAcross << " heading off " << headingError << std::endl;
    // The walk is judged against the ball as last seen; the own pose, which
    // the landmarks give, matters only for the aim.
    headMotionRequest.headMotionType = HeadMotionRequest::HM_LOOK_AT_BALL;

    // Read only as a kick begins.
    actionRequest.kickType = state.mLongKickLeft ? ActionRequest::KICK_LONG_LEFT_FOOT : ActionRequest::KICK_LONG_RIGHT_FOOT;
    actionRequest.kickDirection = 0.0f;
    switch (state.mLongKickPhase)
    {
    case SkillState::LONG_KICK_KICKING:
        // The kick plays to its end whatever is asked; then stand.
        Stand();
        if (++state.mLongKickStandCycles >= aim.kickCycles)
        {
            state.mLongKickPhase = SkillState::LONG_KICK_APPROACH;
            state.mLongKickAimHeld = false;
        }
        return;
    case SkillState::LONG_KICK_SETTLE:
    {
        Stand();
        // Judged once the robot has stood still a while (the stand posture
        // takes most of a second to settle after a walk), by a fresh view of
        // the ball.
        state.mLongKickStandCycles =
            mWorld.getSelf()->mGyroAngularVel.Length() < STILL_GYRO ? state.mLongKickStandCycles + 1 : 0;
        if (state.mLongKickStandCycles < aim.stillCycles || !mWorld.SeeBall())
            return;
        const BallAtFoot at = ballAtFoot(state.mLongKickLeft);
        log << "LongKickTo standing at " << time << ": ball ahead " << at.ahead << " inward " << at.inward
            << " heading off " << headingError << std::endl;
        if (gAbs(at.ahead - aim.wanted.ahead) <= aim.tolerance.ahead
            && gAbs(at.inward - aim.wanted.inward) <= aim.tolerance.inward
            && gAbs(headingError) <= aim.headingTolerance)
        {
            requestKick();
            state.mLongKickPhase = SkillState::LONG_KICK_KICKING;
            state.mLongKickStandCycles = 0;
        }
        else
            state.mLongKickPhase = SkillState::LONG_KICK_BACK_OFF;
        return;
    }
    case SkillState::LONG_KICK_BACK_OFF:
        if (offAlong < CREEP_ZONE + BACK_OFF_MARGIN)
        {
            requestWalk(Vector2f(-BACK_OFF_STEP, -sidewaysStep), turn);
            return;
        }
        state.mLongKickPhase = SkillState::LONG_KICK_APPROACH;
        break;
    default:
        break;
    }

    const bool lined = offAlong >= -BEHIND_MARGIN && offAlong <= LINE_LENGTH && gAbs(offAcross) <= LINE_WIDTH
                       && gAbs(headingError) <= LINE_HEADING;
    state.mLongKickAimHeld = lined;
    if (lined && offAlong > CREEP_ZONE)
    {
        const float forwardStep = std::min(std::sqrt(CREEP * CREEP + APPROACH_GAINS.brake * APPROACH_GAINS.brake
                                                                         * (offAlong - CREEP_ZONE)),
                                           APPROACH_GAINS.maxForward);
        requestWalk(Vector2f(forwardStep, -sidewaysStep), turn);
        walkPlan.path = {spot};
        log << "LongKickTo walking in at " << time << std::endl;
        return;
    }
    if (lined)
    {
        // A robot already standing is carried nowhere.
        const float rest =
            offAlong - (actionRequest.actionID == ActionRequest::ACTION_WALK ? CREEP_CARRY : 0.0f);
        if (rest > 0.0f)
        {
            requestWalk(Vector2f(CREEP, -sidewaysStep), turn);
            walkPlan.path = {spot};
            log << "LongKickTo creeping at " << time << std::endl;
        }
        else if (rest >= -aim.tolerance.ahead && gAbs(offAcross) <= STAND_LENIENCE * aim.tolerance.inward
                 && gAbs(headingError) <= STAND_LENIENCE * aim.headingTolerance)
        {
            state.mLongKickPhase = SkillState::LONG_KICK_SETTLE;
            state.mLongKickStandCycles = 0;
            log << "LongKickTo stands at " << time << std::endl;
            Stand();
        }
        else
        {
            state.mLongKickPhase = SkillState::LONG_KICK_BACK_OFF;
            requestWalk(Vector2f(-BACK_OFF_STEP, -sidewaysStep), turn);
        }
        return;
    }

    // To the start of the line, round the ball when coming from beside or
    // ahead of it.
    const Vector2f lineStart = spot - forward * LINE_START;
    Vector2f waypoint = lineStart;
    float pathLeft = (lineStart - own).Length() + LINE_START - CREEP_ZONE;
    if (offAlong >= CREEP_ZONE && offAlong <= LINE_START && gAbs(offAcross) <= ROUND_SIDE)
    {
        // Beside the line where it runs: straight onto it. Going round from
        // there is seconds lost, on the other side once it overshoots.
        waypoint = spot - forward * offAlong;
        pathLeft = gAbs(offAcross) + offAlong - CREEP_ZONE;
    }
    else if ((own - lineStart).Dot(forward) > 0.0f || distanceToSegment(ball, own, lineStart) < BALL_CLEARANCE)
    {
        const float side = across != 0.0f ? (across > 0.0f ? 1.0f : -1.0f) : (state.mLongKickLeft ? -1.0f : 1.0f);
        waypoint = ball - forward * ROUND_BACK + leftward * (side * ROUND_SIDE);
        pathLeft = (waypoint - own).Length() + (lineStart - waypoint).Length() + LINE_START - CREEP_ZONE;
    }
    const Vector2f toWaypoint = waypoint - own;
    const float share =
        std::clamp((toSpot.Length() - FACE_AIM_DISTANCE) / (FACE_WAY_DISTANCE - FACE_AIM_DISTANCE), 0.0f, 1.0f);
    const float wayOff = toWaypoint.Length() > 0.0f ? gNormalizeDeg(toWaypoint.GetAngleDeg() - heading) : 0.0f;
    const float facing = std::clamp(share * wayOff, -aim.faceWayMost, aim.faceWayMost);
    const float wayTurn = gNormalizeDeg(heading + facing - torsoYaw());
    const WalkRequest step = ApproachStep(fieldToBody(toWaypoint), pathLeft, wayTurn, APPROACH_GAINS);
    walkPlan.path = {waypoint, spot};
    requestWalk(step.walkParams, step.rotation);
    log << "LongKickTo walking at " << time << ": step " << step.walkParams << " turn " << step.rotation
        << std::endl;
}

const LongKickAim& Vorant3DBehaviorControl::longKickAim()
{
    if (!mLongKickAim)
        mLongKickAim =
            LongKickAim::FromConfiguration(StaticModule<XMLParser>::getInstance(), mWorld.getSelf()->mNaoType);
    return *mLongKickAim;
}

namespace
{
// The pose of a foot's body relative to the torso, in the robot model's
// chain frame, from this cycle's joint angles.
Matrix footInChain(bool left)
{
    const auto parts = StaticModule<Nao>::getInstance().GetRobotPartInfo();
    const RobotPartInfo& foot = parts[left ? Nao::LEFT_LEG_IDS[5] : Nao::RIGHT_LEG_IDS[5]];
    Matrix pose = foot.localMatrix;
    pose.SetPos(foot.localPos);
    return pose;
}
} // namespace

BallAtFoot Vorant3DBehaviorControl::ballAtFoot(bool left) const
{
    const Self& self = *mWorld.getSelf();
    return BallInFrontOf(footInChain(left), left, self.mToChainFrame.Rotate(mWorld.getBall()->GetBallLocalPos()));
}

Vector2f Vorant3DBehaviorControl::feetMiddleToBall(const Vector2f& forward) const
{
    const Self& self = *mWorld.getSelf();
    const Matrix& torso = mWorld.mRobotMatrix;
    const Vector3f ball = self.mToChainFrame.Rotate(torso.InverseRotate(mWorld.getBall()->mPos - torso.Pos()));
    // From each foot to the ball, in that foot's frame (flat on the ground:
    // level whatever the torso's tilt; x to its right, y forward), turned
    // into the field's directions.
    Vector2f toBall[2];
    for (int i = 0; i < 2; ++i)
    {
        const Matrix foot = footInChain(i == 0);
        const Vector3f inFoot = foot.InverseRotate(ball - foot.Pos());
        const Vector3f footForward = foot.Up();
        const float heading = gDegToRad(torsoYaw()) + gArcTan2(-footForward.x(), footForward.y());
        const Vector2f ahead(gCos(heading), gSin(heading));
        toBall[i] = ahead * inFoot.y() + Vector2f(ahead.y(), -ahead.x()) * inFoot.x();
    }
    // Standing up from a walk the foot in front stays, the other comes
    // beside it, the two closing in on the point between them.
    const float lead = gMin(toBall[0].Dot(forward), toBall[1].Dot(forward));
    const Vector2f leftward(-forward.y(), forward.x());
    return forward * lead + leftward * ((toBall[0] + toBall[1]).Dot(leftward) / 2.0f);
}
