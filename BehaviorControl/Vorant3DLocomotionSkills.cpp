// Locomotion skills of the match behaviour: walking to field points and
// body-frame points, turning on arrival, standing, detouring around
// obstacles and covering the own goal.

#include "BehaviorControl/Vorant3DBehaviorControl.h"

#include "BehaviorControl/GoToPointStep.h"
#include "RobotModel/Geometry.h"
#include "Utilities/Logger.h"
#include <algorithm>
#include <set>

namespace
{
// Largest step the skills ask for, metres per step.
const float MAX_FORWARD = 0.1f;
const float MAX_SIDEWAYS = 0.05f;
// Forward limit while turning almost on the spot.
const float MAX_FORWARD_TURNING = 0.015f;
// GoToRelativePoint never asks for a shorter (non-zero) step.
const float MIN_RELATIVE_STEP = 0.05f;

// GoToPointAndTurnTo: turn within this distance, arrived within the turn
// tolerances, start walking again beyond the stop distance.
const float TURN_DISTANCE = 0.5f;
const float NEAR_WALK_DISTANCE = 0.8f;
const float ARRIVED_DISTANCE = 0.035f;
const float ARRIVED_HEADING_ERROR = 20.0f;
const float STOP_DISTANCE = 0.1f;
const double NEAR_WALK_SPEED = 1.4;
const double DETOUR_SPEED = 0.8;

// A cover point this deep in the own half is not worth walking to.
const float COVER_DEEPEST_X = -9.5f;

// A lost ball: stand while the head scans both sides (a ball just out of
// view turns up), then turn on the spot, degrees per step: the scan does
// not reach behind the robot. A ball lost behind is turned to at once.
const int32_t BALL_SEARCH_STAND_CYCLES = 150;
const double BALL_SEARCH_TURN = 10.0;

Vector2f polarDeg(float length, float angleDeg)
{
    const Vector3f v = GetVectorFromLengthAndAngle(length, gDegToRad(angleDeg));
    return Vector2f(v.x(), v.y());
}

// Walk parameters of a body-frame step scaled by gain: forward, then
// sideways positive to the right, each clamped.
Vector2f walkParamsOf(const Vector2f& step, float gain, float maxForward)
{
    return Vector2f(std::clamp(gain * step.x(), -maxForward, maxForward),
                    std::clamp(-gain * step.y(), -MAX_SIDEWAYS, MAX_SIDEWAYS));
}

// Rule table of FuzzyControl: turn units by distance class (rows) and angle
// class (columns).
const int FUZZY_TURNS[5][10] = {
    {2, 3, 4, 5, 6, -6, -5, -4, -3, -2}, {2, 3, 4, 5, 6, -6, -5, -4, -3, -2}, {1, 2, 3, 4, 5, -5, -4, -3, -2, -1},
    {0, 1, 2, 3, 4, -4, -3, -2, -1, 0},  {0, 1, 2, 3, 4, -4, -3, -2, -1, 0},
};
// Upper bounds of the classes below the last (a value on a bound belongs to the lower class).
const float FUZZY_DISTANCE_BOUNDS[] = {0.5f, 1.5f, 2.5f, 3.5f};
const float FUZZY_ANGLE_BOUNDS[] = {-3.5f, -2.5f, -1.5f, -0.5f, 0.0f, 0.5f, 1.5f, 2.5f, 3.5f};

template <std::size_t N>
int fuzzyClass(float value, const float (&bounds)[N])
{
    return static_cast<int>(std::count_if(bounds, bounds + N, [value](float bound) { return value > bound; }));
}
} // namespace

void Vorant3DBehaviorControl::GoToPoint(Vector2f dest, double speed)
{
    const GoToPointGains gains{static_cast<float>(speed * 0.8), MAX_FORWARD, MAX_SIDEWAYS, 6.0f};
    const Vector2f target = steeredTarget(dest);
    const WalkRequest step = GoToPointStep(ownPosition(), torsoYaw(), target, gains);
    requestWalk(step.walkParams, step.rotation);

    LogStream& log = Logger()["BehaviorControlLog"];
    log << "agentWorldPos: " << ownPosition() << std::endl;
    log << "destination: " << dest << std::endl;
    log << "walkParams: " << actionRequest.walkRequest.walkParams << std::endl;
    log << "TorsoYawAngle: " << torsoYaw() << std::endl;
    log << "rotation: " << step.rotation << std::endl;
}

void Vorant3DBehaviorControl::TurnTo(Vector2f dest, double angle)
{
    // Closer than this the steps would vanish before the turn is done.
    const float minDistance = 0.16f;
    const DestinationView view = ViewOfDestination(dest - ownPosition(), torsoYaw(), minDistance);
    const float factor = gAbs(view.folded) > 60.0f ? 0.5f : view.factor;
    const Vector2f step = view.local * (0.32f * factor);
    const Vector2f walkParams = walkParamsOf(step, 1.2f, MAX_FORWARD);
    const double rotation = std::clamp(gNormalizeDeg(angle - torsoYaw()) * 0.3, -10.0, 10.0);
    requestWalk(walkParams, rotation);

    LogStream& log = Logger()["BehaviorControlLog"];
    log << "TurnTo destination: " << dest << "\tdistanceToDestination: " << view.distance << std::endl;
    log << "walkParams: " << actionRequest.walkRequest.walkParams << std::endl;
    log << "rotation: " << rotation << std::endl;
}

bool Vorant3DBehaviorControl::GoToPointAndTurnTo(Vector2f dest, double angle)
{
    int32_t& phase = mSkillState.mGoToPointPhase;
    const float dist = (dest - ownPosition()).Length();
    const double headingError = gNormalizeDeg(angle - torsoYaw());
    LogStream& log = Logger()["BehaviorControlLog"];
    switch (phase)
    {
    case SkillState::GO_TO_POINT:
        if (dist <= TURN_DISTANCE)
        {
            phase = SkillState::GO_TURN;
            break;
        }
        if (dist <= NEAR_WALK_DISTANCE)
            GoToPoint(dest, NEAR_WALK_SPEED);
        else
            ObstacleAvoidanceTo(dest);
        log << "Phase GoToPoint: " << dist << std::endl;
        break;
    case SkillState::GO_TURN:
        if (dist > TURN_DISTANCE)
            phase = SkillState::GO_TO_POINT;
        else if (gAbs(headingError) > ARRIVED_HEADING_ERROR || dist > ARRIVED_DISTANCE)
        {
            log << "Phase TurnTo!" << std::endl;
            TurnTo(dest, angle);
        }
        else
            phase = SkillState::GO_STOP;
        break;
    default:
        if (dist >= STOP_DISTANCE)
            phase = SkillState::GO_TO_POINT;
        else
            log << "Phase Stop!" << std::endl;
        break;
    }
    return phase == SkillState::GO_STOP;
}

void Vorant3DBehaviorControl::GoToRelativePoint(Vector2f rel)
{
    const Vector2f onField = ownPosition() + bodyToField(rel);
    const Vector2f steered = steeredTarget(onField);
    if (steered != onField)
        rel = fieldToBody(steered - ownPosition());
    const float angle = rel.GetAngleDeg();
    const float dist = rel.Length();
    const float factor = std::clamp((180.0f - gAbs(angle)) / 180.0f, 0.0f, NearDestinationCap(dist));
    const Vector2f step = rel * (0.8f * 1.3f * factor);
    Vector2f walkParams;
    float rotation;
    if (gAbs(angle) <= 40.0f)
    {
        walkParams = walkParamsOf(step, 0.2f, MAX_FORWARD);
        rotation = std::clamp(1.3f * angle, -6.0f, 6.0f);
    }
    else
    {
        // Turn almost on the spot.
        walkParams = walkParamsOf(step, 0.2f, MAX_FORWARD_TURNING);
        rotation = std::clamp(2.0f * angle, -12.0f, 12.0f);
    }
    const float length = walkParams.Length();
    // Shorter steps would not move the robot at all.
    if (length > 0.0f && length < MIN_RELATIVE_STEP)
        walkParams *= MIN_RELATIVE_STEP / length;
    requestWalk(walkParams, rotation);

    LogStream& log = Logger()["BehaviorControlLog"];
    log << "walkParams: " << actionRequest.walkRequest.walkParams << std::endl;
    log << "Rotation :" << rotation << std::endl;
}

void Vorant3DBehaviorControl::Stand()
{
    Logger()["BehaviorControlLog"] << "Stand State!" << std::endl;
    actionRequest.walkRequest.walkParams = Vector2f(0.0f, 0.0f);
    actionRequest.walkRequest.rotation = 0.0;
    actionRequest.actionID = ActionRequest::ACTION_STAND;
}

void Vorant3DBehaviorControl::SearchBall()
{
    if (!mDecisionState.mBallLastBehind && mDecisionState.mBallLostCycles < BALL_SEARCH_STAND_CYCLES)
    {
        ++mDecisionState.mBallLostCycles;
        Stand();
        return;
    }
    Logger()["BehaviorControlLog"] << "Ball lost: turning" << std::endl;
    requestWalk(Vector2f(0.0f, 0.0f), mDecisionState.mBallLastLeft ? BALL_SEARCH_TURN : -BALL_SEARCH_TURN);
}

void Vorant3DBehaviorControl::Debug(double x, double y, double rotation)
{
    actionRequest.actionID = ActionRequest::ACTION_WALK;
    actionRequest.walkRequest.walkParams = Vector2f(static_cast<float>(x), static_cast<float>(y));
    actionRequest.walkRequest.rotation = rotation;
}

void Vorant3DBehaviorControl::ObstacleAvoidanceTo(Vector2f dest)
{
    LogStream& log = Logger()["DebugLog"];
    log << "Vorant3DBehaviorControl::ObstacleAvoidanceTo" << std::endl;
    // Steering bends the walk round what is in the way itself; a hull
    // corner as the target would lie within a robot's clearance.
    const Vector2f target = mSteering.enabled ? dest : HullDetourPoint(dest);
    GoToPoint(target, DETOUR_SPEED);
    if (target != dest)
        walkPlan.path.push_back(dest);
    log << "WalkPathPlanningControl::ObstacleAvoidanceTo-->GoToPoint: " << target << std::endl;
}

Vector2f Vorant3DBehaviorControl::HullDetourPoint(const Vector2f& dest)
{
    const Vector2f start = ownPosition();
    const float lineLength = (dest - start).Length();
    std::set<ConvexHull*> crossed;
    // Standing on the destination there is no line to leave.
    if (!(lineLength > 0.0f)
        || !mWorld.getSafeConvexHullManager().IsSegmentCross(Vector3f(start.x(), start.y(), 0.0f),
                                                              Vector3f(dest.x(), dest.y(), 0.0f), crossed))
        return dest;
    ConvexHull* nearest = nullptr;
    float nearestDistance = 9999.9f;
    for (ConvexHull* hull : crossed)
    {
        const float distance = (hull->Center().xy() - start).Length();
        if (distance < nearestDistance)
        {
            nearest = hull;
            nearestDistance = distance;
        }
    }
    if (nearest == nullptr)
        return dest;
    // The corners farthest to either side of the line (positive: right).
    Vector2f farLeft = dest;
    Vector2f farRight = dest;
    float maxSide = -9999.9f;
    float minSide = 9999.9f;
    for (const Vector3f& corner : nearest->GetPointList())
    {
        const Vector2f point = corner.xy();
        const float side = Cross(start, point, dest) / lineLength;
        if (side < minSide)
        {
            minSide = side;
            farLeft = point;
        }
        if (side > maxSide)
        {
            maxSide = side;
            farRight = point;
        }
    }
    const float detourRight = (farRight - start).Length() + (farRight - dest).Length();
    const float detourLeft = (farLeft - start).Length() + (farLeft - dest).Length();
    return detourRight <= detourLeft ? farRight : farLeft;
}

Vector2f Vorant3DBehaviorControl::CoverPoint(float dist) const
{
    const Vector2f goal = mWorld.getFieldInfo()->mOurGoalCenter.xy();
    const Vector2f ball = ballPosition();
    const Vector2f toGoal = goal - ball;
    // Never beyond the goal: two thirds of the way when it is nearer.
    if (toGoal.Length() < dist)
        dist = 2.0f * toGoal.Length() / 3.0f;
    return ball + polarDeg(dist, toGoal.GetAngleDeg());
}

void Vorant3DBehaviorControl::CoverTeammate(float dist)
{
    Logger()["BehaviorControlLog"] << "CoverTeammate" << std::endl;
    const Vector2f faceBall = ballPosition() - mWorld.getFieldInfo()->mOurGoalCenter.xy();
    if (GoToPointAndTurnTo(CoverPoint(dist), faceBall.GetAngleDeg()))
        Stand();
}

void Vorant3DBehaviorControl::CoverTeammate(float dist, Vector2f offset)
{
    Logger()["BehaviorControlLog"] << "CoverTeammate" << std::endl;
    const Vector2f point = CoverPoint(dist) + offset;
    const Vector2f faceBall = ballPosition() - mWorld.getFieldInfo()->mOurGoalCenter.xy();
    if (point.x() <= COVER_DEEPEST_X || GoToPointAndTurnTo(point, faceBall.GetAngleDeg()))
        Stand();
}

float Vorant3DBehaviorControl::FuzzyControl(float distance, float angle)
{
    const float kd = 4.0f / 3.0f;
    const float ka = 4.0f / 45.0f;
    const float kt = 7.5f;
    const float fDistance = distance * kd;
    const float fAngle = angle * ka;
    const int dn = fuzzyClass(fDistance, FUZZY_DISTANCE_BOUNDS);
    const int an = fuzzyClass(fAngle, FUZZY_ANGLE_BOUNDS);
    const int tn = FUZZY_TURNS[dn][an];
    const float turnAngle = kt * tn;

    LogStream& log = Logger()["BehaviorControlLog"];
    log << "Fuzzy Control" << std::endl;
    log << "Kd:" << kd << "\tKa:" << ka << "\tKt:" << kt << std::endl;
    log << "distance: " << distance << "    f_distance:" << fDistance << std::endl;
    log << "angle:" << angle << "    f_angle:" << fAngle << std::endl;
    log << "Dn: " << dn << "\tAn:" << an << "\tTn:" << tn << "\tturn_angle:" << turnAngle << std::endl;
    return turnAngle;
}
