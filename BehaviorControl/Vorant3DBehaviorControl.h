#ifndef BEHAVIORCONTROL_VORANT3DBEHAVIORCONTROL_H
#define BEHAVIORCONTROL_VORANT3DBEHAVIORCONTROL_H

#include "BehaviorControl/BehaviorControl.h"
#include "BehaviorControl/DecisionState.h"
#include "BehaviorControl/LongKickAim.h"
#include "BehaviorControl/SkillState.h"
#include "BehaviorControl/ShootingRange.h"
#include "BehaviorControl/SteeringSettings.h"
#include "Math/Vector2f.h"
#include "Module/ModuleHandler.h"
#include "Utilities/StaticModule.h"
#include "WorldModel/WorldModel.h"
#include <optional>
#include <string>
#include <vector>

// The match behaviour. Each cycle execute() takes one decision, which ends
// in skills that fill the action request and the head-motion request: get
// up when lying, the goalkeeper's decision for uniform number 1, otherwise
// a decision by the role the world model assigned, waiting out the
// opponent's set pieces, attacking while the own team is nearest to the
// ball and defending while the opponents are.
// Positions are field coordinates (metres) unless a name says local (body
// frame: x forward, y left); angles are degrees, counter-clockwise from +x.
// A skill that requests nothing leaves the request as the last cycle left it.
class Vorant3DBehaviorControl : public BehaviorControl
{
public:
    Vorant3DBehaviorControl(ModuleHandler& handler, const BehaviorControlInterfaces& interfaces,
                            WorldModel& world = StaticModule<WorldModel>::getInstance());

    void execute() override;
    // This behaviour acts only through the requests.
    std::string GetActionCommand() override { return ""; }

    // Locomotion skills.
    // One step towards a field point; a point behind is approached backwards.
    // With steering on, the walk bends round the robots in its way.
    void GoToPoint(Vector2f dest, double speed);
    // Small steps towards dest while turning the body to the heading `angle`.
    void TurnTo(Vector2f dest, double angle);
    // Walks to dest, then turns to `angle`; true once there and turned.
    bool GoToPointAndTurnTo(Vector2f dest, double angle);
    // One step towards a point in body coordinates, bent like GoToPoint.
    void GoToRelativePoint(Vector2f rel);
    void Stand();
    // Without any idea of the ball: stand while the head scans, then turn
    // on the spot towards where the ball was last.
    void SearchBall();
    // GoToPoint towards dest; with steering off, towards a corner of the
    // nearest obstacle hull in the way.
    void ObstacleAvoidanceTo(Vector2f dest);
    // Stands `dist` from the ball towards the own goal, facing the ball.
    void CoverTeammate(float dist);
    // The same point shifted by offset; only stands when it lies deep in the own half.
    void CoverTeammate(float dist, Vector2f offset);
    // Turn angle for a distance and an angle from a fuzzy rule table.
    float FuzzyControl(float distance, float angle);
    // Walks with exactly these parameters.
    void Debug(double x, double y, double rotation);

    // Ball skills.
    // Approaches the ball and kicks it towards a field point.
    void KickTo(Vector2f target);
    // Final small steps to the kicking spot; true when close enough to kick.
    bool AdjustmentForKick(Vector2f target);
    // Walks to the spot behind the ball on the line from target through the
    // ball; true when there and turned towards the target.
    bool GoToBallForShoot(Vector2f target);
    // Walks around to the own-goal side of the ball; true when there.
    bool GoToBallToTargetLine();
    // Body-frame walk to the spot behind the ball; true when there.
    bool LocalViewGoToBallForShoot(Vector2f target);
    // Body-frame approach, alignment and kick towards a body-frame point.
    void LocalKickTo(Vector2f localTarget);
    // Walks into the place from which the long kick sends the ball towards
    // a field point with the nearer foot, stands there and kicks.
    void LongKickTo(Vector2f target);
    // Chooses where in the opponent goal to shoot, past the keeper, and
    // shoots: with the long kick where the kick engine plays it.
    void KickDecision();
    // Lines up behind the ball, then walks through it towards dest.
    void DribbleTo(Vector2f dest);
    // Goalkeeper: moves round the ball when it is in the own penalty area and
    // the keeper is lost; true when nothing needs doing.
    bool GoBeHindBall();
    void GoAroundBall(bool clockwise);
    // Whether a shot is still possible (with hysteresis).
    bool IsCanShoot();
    // Whether a clearance is still possible (with hysteresis).
    bool IsCanPassout();

    // Decisions by role.
    // Field players: waiting, attacking or defending.
    void Decision();
    // During the opponent's set piece.
    void PrepareDecision();
    // While the own team is nearest to the ball.
    void OffensiveDecision();
    // While the opponents are nearest to the ball.
    void DefensiveDecision();
    // The forward with the ball: shoot, or dribble along a corridor.
    void Forward1OffDecision();
    // The second forward supports the first.
    void Forward2OffDecision();

    // Goalkeeper.
    void GoalieDecision();
    // Positioning on the shot line, diving, and clearing the own area.
    void newgoliestatejudge();
    // The diving save to the left or to the right.
    void DivingSave(bool left);

    // Defensive positions. The forwards keep off the ball holder.
    void Forward1DefDecision();
    void Forward2DefDecision();
    // Line cover: on the line from the ball to a point of the own goal line.
    void CenterDefDecision();
    void Guard2DefDecision();
    void Guard3DefDecision();
    void Guard4DefDecision();
    void Guard5DefDecision();
    void Guard2DefDecision_new();
    void Guard3DefDecision_new();
    void Guard4DefDecision_new();
    void Guard5DefDecision_new();
    // Shot line: on the opponent's line through the ball when it runs into
    // the goal, else on the line from the ball to the goal.
    void Guard1DefDecision();
    void KeepGuard2DefDecision();
    // Stand.
    void Guard6DefDecision();
    void Guard7DefDecision();

    ModuleHandler& mModuleHandler;
    WorldModel& mWorld;
    SkillState mSkillState;
    DecisionState mDecisionState;
    SteeringSettings mSteering;
    // Read when first needed: the robot type is known once the scene is asked for.
    std::optional<ShootingRange> mShootingRange;
    // Read on first use, once the robot's body type is known.
    std::optional<LongKickAim> mLongKickAim;

    // Rows of the defensive tables (defined with the tables).
    struct LineCoverRow;
    struct ShotLineRow;

private:
    Vector2f ownPosition() const;
    Vector2f ballPosition() const;
    Vector2f ballLocalPosition() const;
    float torsoYaw() const;
    // Unit vector pointing backwards from the torso, on the field.
    Vector2f backwards() const;
    // The point `dist` from the ball towards the own goal (two thirds of the
    // way when the goal is nearer).
    Vector2f CoverPoint(float dist) const;
    Vector2f fieldToBody(const Vector2f& field) const;
    Vector2f bodyToField(const Vector2f& local) const;
    // Walk; a step beyond what the walking engine can balance is shortened,
    // and one into a teammate close by held back.
    void requestWalk(const Vector2f& walkParams, double rotation);
    // The ball is the own player's to play: it is its team's nearest to
    // the ball, or the first forward.
    bool ourTurnForBall() const;
    // The valid players other than the own one: teammates, and opponents too.
    std::vector<Player*> otherPlayers(bool withOpponents) const;
    // The robots (and, unless the ball is the target, the ball) within the
    // steering range, on the field.
    std::vector<SteeringObstacle> obstaclesAround() const;
    // The valid opponents.
    std::vector<Player*> opponents() const;
    // Those of `players` within the range, relative to the own torso in the
    // body frame.
    std::vector<Vector2f> robotsAround(const std::vector<Player*>& players) const;
    // Where to walk this cycle on the way to the field point dest; the walk
    // plan becomes that point and dest.
    Vector2f steeredTarget(const Vector2f& dest);
    // Walk parameters that keep off teammates close by when the ball is
    // not the own player's turn, and close on opponents slowly when it is.
    Vector2f keptOffRobots(const Vector2f& walkParams) const;
    // The corner of the nearest obstacle hull on the way to dest by which
    // the detour is shorter; dest when no hull is in the way.
    Vector2f HullDetourPoint(const Vector2f& dest);
    // Kick with the head on the ball; the walk parameters stay as they are.
    void requestKick();
    const LongKickAim& longKickAim();
    const ShootingRange& shootingRange();
    // Where the ball as last seen lies in front of the left or right foot
    // as this cycle's joint angles place it.
    BallAtFoot ballAtFoot(bool left) const;
    // From the point between the middles of the feet, as they will stand
    // once the robot walking along `forward` stands, to the ball: level, in
    // the field's directions.
    Vector2f feetMiddleToBall(const Vector2f& forward) const;
    // The shot at a field point: the long kick where the kick engine plays it.
    void shootAt(const Vector2f& target);
    // Replaces a request holding a value that is not finite by standing.
    void keepRequestFinite();

    // True while the robot lies and should get up: once its fall has
    // settled (FallSettleDetector), or with StartWhenSettled off once the
    // low-pass filtered accelerometer reads lying.
    bool UpdateLying();
    // One line on standard output when a getup or a kick is first requested.
    void ReportRequests(bool lying);
    bool IsOwnTeam(const Player* player) const;
    bool IsOwnGoalKick() const;
    bool IsOpponentGoalKick() const;
    bool IsOwnCorner() const;
    // The defensive decision of a role, for the roles that have one.
    void DefendByRole();
    // Stands at a fixed point during the own corner kick; false for a role
    // without one.
    bool TakeCornerPosition();
    // Whether the line from `shooter` through `ball` runs into the own goal,
    // the ball lying between the shooter and the goal; crossingY is where
    // it meets the goal line.
    bool ShotOnGoal(const Vector2f& shooter, const Vector2f& ball, float& crossingY) const;
    // The y at which the line through p and q crosses x, within the field;
    // `parallel` when the line runs along x = const.
    float CrossingY(const Vector2f& p, const Vector2f& q, float x, float parallel) const;
    // Dribbles towards a target that stays put once the forward is at the
    // ball and coming at it straight.
    void DribbleToSticky(DecisionState::DribbleTargetId id, const Vector2f& fresh, float ballBearing,
                         float carrierToBall, float headingOff);
    // The second forward behind the ball on the line from the opponent, or
    // beside and behind the ball.
    void StandOffBall(const Vector2f& opponent, float behindMargin, float backOffset);
    void CoverLine(const LineCoverRow& row);
    void CoverShotLine(const ShotLineRow& row);
    void LogNoOpponent();
};

#endif
