// Defensive positions of the match behaviour. Most roles stand on the line
// from the ball to a point of the own goal line (line cover) or on the
// opponent's shot line (shot line); the decisions of each family differ
// only in the numbers of their row in the family's table.

#include "BehaviorControl/Vorant3DBehaviorControl.h"

#include "Utilities/Logger.h"

namespace
{
// Where on the own goal line the anchor of a line cover lies: |y|.
enum AnchorSpread
{
    SPREAD_NONE,          // the goal centre
    SPREAD_PENALTY_AREA,  // PW/2
    SPREAD_WIDE           // W/2 - 2
};

// What a line cover does away from the own goal.
enum FarRule
{
    FAR_COVER_POINT,  // the cover point on the line
    FAR_BESIDE_BALL,  // the cover point when well behind the ball, else beside and behind the ball
    FAR_FIXED_POINT,  // a point of the back line that follows the ball's y
    FAR_TOWARDS_BALL  // a point on the segment from the anchor to the ball
};

// Near the own goal a line cover waits on the line x = const where it
// meets the line through the cover point from the field centre, or the
// line through the ball from the anchor.
enum NearRule
{
    NEAR_THROUGH_CENTRE,
    NEAR_THROUGH_ANCHOR
};

struct Anchor
{
    AnchorSpread spread;
    // The anchor lies on this side (+1 left, -1 right) while the ball's y
    // is at least `threshold`, on the other side otherwise.
    float threshold;
    float side;
    // Added to the anchor's y.
    float shift;
};

struct FarBranch
{
    FarRule rule;
    // FAR_BESIDE_BALL: the margin behind the ball. FAR_TOWARDS_BALL: the
    // fraction of the way from the anchor to the ball.
    float amount;
    // FAR_FIXED_POINT: the point (x, yFactor * ball y), taken while the
    // ball's x is at least minBallX times the field length.
    float x;
    float yFactor;
    float minBallX;
};

constexpr Anchor goalCentre(float shift) { return {SPREAD_NONE, 0.0f, 1.0f, shift}; }
constexpr Anchor byBallSide(AnchorSpread spread, float threshold, float side) { return {spread, threshold, side, 0.0f}; }
constexpr FarBranch coverPoint() { return {FAR_COVER_POINT, 0.0f, 0.0f, 0.0f, 0.0f}; }
constexpr FarBranch besideBall(float margin) { return {FAR_BESIDE_BALL, margin, 0.0f, 0.0f, 0.0f}; }
constexpr FarBranch towardsBall(float fraction) { return {FAR_TOWARDS_BALL, fraction, 0.0f, 0.0f, 0.0f}; }
constexpr FarBranch fixedPoint(float x, float yFactor, float minBallX)
{
    return {FAR_FIXED_POINT, 0.0f, x, yFactor, minBallX};
}

// The decision does not look for an opponent.
const float NO_OPPONENT_CHECK = 0.0f;
// FAR_BESIDE_BALL goes this far behind and beside the ball.
const float BESIDE_BALL_OFFSET = 2.0f;
const double BESIDE_BALL_SPEED = 1.4;

// Shot line: the anchor lies this far beside the goal centre.
const float SHOT_LINE_ANCHOR_SHIFT = 0.3f;
} // namespace

// One decision of the line-cover family. Distances in metres; the far/near
// boundary and the near line are given as distances from the own goal line.
struct Vorant3DBehaviorControl::LineCoverRow
{
    const char* name;
    float coverWithoutOpponent; // CoverTeammate distance, or NO_OPPONENT_CHECK
    Anchor anchor;
    float distance;             // of the cover point from the ball towards the anchor
    float farFrom;              // far from the own goal beyond this
    FarBranch far;
    float nearLine;
    NearRule near;
    bool chargesOpponent;       // walks at an opponent near the ball when ahead of it
};

struct Vorant3DBehaviorControl::ShotLineRow
{
    const char* name;
    float coverWithoutOpponent;
    float anchorShift;          // y of the anchor beside the goal centre
    float guardLine;            // distance of the guard's line from the own goal line
};

namespace
{
typedef Vorant3DBehaviorControl::LineCoverRow LineCoverRow;
typedef Vorant3DBehaviorControl::ShotLineRow ShotLineRow;

enum LineCoverId
{
    COVER_CENTER,
    COVER_GUARD2,
    COVER_GUARD3,
    COVER_GUARD4,
    COVER_GUARD5,
    COVER_GUARD2_NEW,
    COVER_GUARD3_NEW,
    COVER_GUARD4_NEW,
    COVER_GUARD5_NEW
};

const LineCoverRow LINE_COVER[] = {
    // name, no opponent, anchor, distance, far from, far branch, near line, near rule, charges
    {"CenterDefDecision", 4.0f, byBallSide(SPREAD_PENALTY_AREA, 0.0f, 1.0f), 4.0f, 5.0f, besideBall(1.0f), 4.5f,
     NEAR_THROUGH_CENTRE, true},
    {"Guard2DefDecision", 5.0f, goalCentre(-0.3f), 9.0f, 2.5f, coverPoint(), 2.1f, NEAR_THROUGH_ANCHOR, false},
    {"Guard3DefDecision", 4.0f, byBallSide(SPREAD_WIDE, 3.0f, 1.0f), 5.0f, 4.0f, coverPoint(), 3.5f,
     NEAR_THROUGH_CENTRE, false},
    {"Guard4DefDecision", 6.0f, byBallSide(SPREAD_WIDE, 3.0f, -1.0f), 6.3f, 3.5f, besideBall(0.7f), 3.0f,
     NEAR_THROUGH_CENTRE, false},
    {"Guard5DefDecision", 6.0f, byBallSide(SPREAD_PENALTY_AREA, 2.0f, -1.0f), 8.0f, 1.5f, besideBall(0.7f), 1.0f,
     NEAR_THROUGH_CENTRE, false},
    {"Guard2DefDecision_new", NO_OPPONENT_CHECK, goalCentre(0.0f), 8.0f, 1.5f, fixedPoint(-12.0f, 0.2f, -0.8f), 1.0f,
     NEAR_THROUGH_CENTRE, false},
    {"Guard3DefDecision_new", NO_OPPONENT_CHECK, goalCentre(0.0f), 8.0f, 1.5f, fixedPoint(-10.0f, 0.4f, -0.6f), 1.0f,
     NEAR_THROUGH_CENTRE, false},
    {"Guard4DefDecision_new", NO_OPPONENT_CHECK, goalCentre(0.0f), 8.0f, 1.5f, fixedPoint(-8.0f, 0.6f, -0.5f), 1.0f,
     NEAR_THROUGH_CENTRE, false},
    {"Guard5DefDecision_new", 6.0f, byBallSide(SPREAD_PENALTY_AREA, 2.0f, -1.0f), 8.0f, 1.5f, towardsBall(0.6f), 1.0f,
     NEAR_THROUGH_CENTRE, false},
};

const ShotLineRow SHOT_LINE_GUARD1 = {"Guard1DefDecision", 4.0f, SHOT_LINE_ANCHOR_SHIFT, 4.0f};
const ShotLineRow SHOT_LINE_KEEP_GUARD2 = {"KeepGuard2DefDecision", 5.0f, -SHOT_LINE_ANCHOR_SHIFT, 2.3f};
} // namespace

void Vorant3DBehaviorControl::Forward1DefDecision()
{
    // Diagonally off the ball holder on the own side of it, farther for
    // higher numbers so that two forwards do not meet.
    const FieldInfo& field = *mWorld.getFieldInfo();
    const Player* nearest = mWorld.getPlayerNearestToBall();
    const Vector2f holder = nearest != nullptr ? nearest->mPos.xy() : ballPosition();
    const Vector2f own = ownPosition();
    const int unum = mWorld.getSelf()->GetUnum();
    const float offset = 1.0f + 0.1f * unum;
    LogStream& log = Logger()["BehaviorControlLog"];
    log << "temmmmp==" << unum << std::endl;
    Vector2f point(own.x() <= holder.x() ? holder.x() - offset : holder.x() + offset,
                   own.y() <= holder.y() ? holder.y() - offset : holder.y() + offset);
    const float halfLength = field.mFieldLength / 2.0f;
    const float halfWidth = field.mFieldWidth / 2.0f;
    if (field.mPlayMode == PM_GOAL_KICK_LEFT)
    {
        if (point.x() >= halfLength)
            point.x() = halfLength - 0.2f;
    }
    else if (point.x() <= -halfLength)
        point.x() = -halfLength + 0.2f;
    if (gAbs(point.y()) >= halfWidth)
        point.y() = point.y() > 0.0f ? halfWidth : -halfWidth;
    log << "possssss====" << point.x() << " " << point.y() << std::endl;
    GoToPoint(point, 1.5);
}

void Vorant3DBehaviorControl::Forward2DefDecision()
{
    Logger()["BehaviorControlLog"] << "Forward2DefDecision" << std::endl;
    const Player* opponent = mWorld.getOppTeamNearestToBall();
    const Player* ours = mWorld.getOurTeamNearestToBall();
    if (opponent == nullptr)
    {
        LogNoOpponent();
        CoverTeammate(1.5f);
        return;
    }
    if (ours != nullptr && ours->GetState() == PS_FALLEN)
    {
        if ((ballPosition() - ours->mPos.xy()).Length() >= 0.5f)
            Forward1DefDecision();
        else
            CoverTeammate(1.5f);
        return;
    }
    StandOffBall(opponent->mPos.xy(), 0.3f, 1.0f);
}

void Vorant3DBehaviorControl::CenterDefDecision() { CoverLine(LINE_COVER[COVER_CENTER]); }
void Vorant3DBehaviorControl::Guard2DefDecision() { CoverLine(LINE_COVER[COVER_GUARD2]); }
void Vorant3DBehaviorControl::Guard3DefDecision() { CoverLine(LINE_COVER[COVER_GUARD3]); }
void Vorant3DBehaviorControl::Guard4DefDecision() { CoverLine(LINE_COVER[COVER_GUARD4]); }
void Vorant3DBehaviorControl::Guard5DefDecision() { CoverLine(LINE_COVER[COVER_GUARD5]); }
void Vorant3DBehaviorControl::Guard2DefDecision_new() { CoverLine(LINE_COVER[COVER_GUARD2_NEW]); }
void Vorant3DBehaviorControl::Guard3DefDecision_new() { CoverLine(LINE_COVER[COVER_GUARD3_NEW]); }
void Vorant3DBehaviorControl::Guard4DefDecision_new() { CoverLine(LINE_COVER[COVER_GUARD4_NEW]); }
void Vorant3DBehaviorControl::Guard5DefDecision_new() { CoverLine(LINE_COVER[COVER_GUARD5_NEW]); }
void Vorant3DBehaviorControl::Guard1DefDecision() { CoverShotLine(SHOT_LINE_GUARD1); }
void Vorant3DBehaviorControl::KeepGuard2DefDecision() { CoverShotLine(SHOT_LINE_KEEP_GUARD2); }

void Vorant3DBehaviorControl::Guard6DefDecision()
{
    Logger()["BehaviorControlLog"] << "Guard6DefDecision" << std::endl;
    Stand();
}

void Vorant3DBehaviorControl::Guard7DefDecision()
{
    Logger()["BehaviorControlLog"] << "Guard7DefDecision" << std::endl;
    Stand();
}

void Vorant3DBehaviorControl::CoverLine(const LineCoverRow& row)
{
    const FieldInfo& field = *mWorld.getFieldInfo();
    LogStream& log = Logger()["BehaviorControlLog"];
    log << "In " << row.name << std::endl;
    const Player* opponent = mWorld.getOppTeamNearestToBall();
    if (opponent == nullptr && row.coverWithoutOpponent != NO_OPPONENT_CHECK)
    {
        LogNoOpponent();
        CoverTeammate(row.coverWithoutOpponent);
        return;
    }
    const float goalLineX = -field.mFieldLength / 2.0f;
    const Vector2f ball = ballPosition();
    const Vector2f own = ownPosition();

    const float spreads[] = {0.0f, field.mPenaltyWidth / 2.0f, field.mFieldWidth / 2.0f - 2.0f};
    const float side = ball.y() >= row.anchor.threshold ? row.anchor.side : -row.anchor.side;
    const Vector2f anchor(goalLineX, side * spreads[row.anchor.spread] + row.anchor.shift);
    // A ball on the anchor gives no direction: the cover point is the ball.
    const Vector2f point = ball + (anchor - ball).Normalized() * row.distance;
    const float heading = (ball - anchor).GetAngleDeg();
    log << "anchor: " << anchor << " coverpoint: " << point << " heading: " << heading << std::endl;

    if (row.chargesOpponent && opponent != nullptr)
    {
        const Vector2f opponentPos = opponent->mPos.xy();
        const float opponentToBall = (opponentPos - ball).Length();
        if (own.x() > ball.x() && opponentToBall >= 0.5f && opponentToBall <= 3.0f)
        {
            GoToPoint(opponentPos, 1.4);
            return;
        }
    }

    if (own.x() > goalLineX + row.farFrom)
    {
        const FarBranch& far = row.far;
        switch (far.rule)
        {
        case FAR_COVER_POINT:
            GoToPointAndTurnTo(point, heading);
            break;
        case FAR_BESIDE_BALL:
            if (own.x() <= ball.x() - far.amount)
                GoToPointAndTurnTo(point, heading);
            else
                GoToPoint(Vector2f(ball.x() - BESIDE_BALL_OFFSET,
                                   ball.y() + (own.y() < ball.y() ? -BESIDE_BALL_OFFSET : BESIDE_BALL_OFFSET)),
                          BESIDE_BALL_SPEED);
            break;
        case FAR_FIXED_POINT:
            log << "In Cuard2DefDecision_new:Load Info Done!" << std::endl;
            if (ball.x() >= far.minBallX * field.mFieldLength)
            {
                log << "In Cuard2DefDecision_new:Go To defence" << std::endl;
                GoToPointAndTurnTo(Vector2f(far.x, far.yFactor * ball.y()), heading);
            }
            else
                Forward1OffDecision();
            break;
        case FAR_TOWARDS_BALL:
            GoToPointAndTurnTo(anchor + (ball - anchor) * far.amount, heading);
            break;
        }
        return;
    }

    // Near the own goal: wait on the near line unless the cover point lies
    // ahead of the robot.
    const float nearX = goalLineX + row.nearLine;
    const float nearY = row.near == NEAR_THROUGH_CENTRE ? CrossingY(Vector2f(0.0f, 0.0f), point, nearX, 0.0f)
                                                        : CrossingY(anchor, ball, nearX, anchor.y());
    const Vector2f waiting(nearX, nearY);
    log << "near point: " << waiting << std::endl;
    GoToPointAndTurnTo(point.x() <= own.x() ? waiting : point, heading);
}

void Vorant3DBehaviorControl::CoverShotLine(const ShotLineRow& row)
{
    const FieldInfo& field = *mWorld.getFieldInfo();
    LogStream& log = Logger()["BehaviorControlLog"];
    log << "In " << row.name << std::endl;
    const Player* opponent = mWorld.getOppTeamNearestToBall();
    if (opponent == nullptr)
    {
        LogNoOpponent();
        CoverTeammate(row.coverWithoutOpponent);
        return;
    }
    if (mWorld.getHitout())
    {
        // Best placed of the team: go for the ball holder instead.
        log << "mCanHitout:" << mWorld.getHitout() << std::endl;
        Forward1DefDecision();
        return;
    }
    const Vector2f ball = ballPosition();
    const Vector2f opponentPos = opponent->mPos.xy();
    const Vector2f anchor = field.mOurGoalCenter.xy() + Vector2f(0.0f, row.anchorShift);
    const float guardX = row.guardLine - field.mFieldLength / 2.0f;
    float crossing = 0.0f;
    if (ShotOnGoal(opponentPos, ball, crossing))
        GoToPointAndTurnTo(Vector2f(guardX, CrossingY(opponentPos, ball, guardX, ball.y())),
                           (opponentPos - ball).GetAngleDeg());
    else
        GoToPointAndTurnTo(Vector2f(guardX, CrossingY(anchor, ball, guardX, anchor.y())),
                           (ball - anchor).GetAngleDeg());
}
