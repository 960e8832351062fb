#ifndef BEHAVIORCONTROL_VORANT3DBEHAVIORCONTROL_H
#define BEHAVIORCONTROL_VORANT3DBEHAVIORCONTROL_H

#include "BehaviorControl/BehaviorControl.h"
#include "BehaviorControl/SkillState.h"
#include "Math/Vector2f.h"
#include "Module/ModuleHandler.h"
#include "Utilities/StaticModule.h"
#include "WorldModel/WorldModel.h"
#include <string>

// The match behaviour. Each cycle execute() takes one decision, which ends
// in skills that fill the action request and the head-motion request.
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
    void GoToPoint(Vector2f dest, double speed);
    // Small steps towards dest while turning the body to the heading `angle`.
    void TurnTo(Vector2f dest, double angle);
    // Walks to dest, then turns to `angle`; true once there and turned.
    bool GoToPointAndTurnTo(Vector2f dest, double angle);
    // One step towards a point in body coordinates.
    void GoToRelativePoint(Vector2f rel);
    void Stand();
    // GoToPoint towards dest, or towards a corner of the nearest obstacle
    // hull in the way.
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
    // Chooses where in the opponent goal to shoot, past the keeper, and shoots.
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

    ModuleHandler& mModuleHandler;
    WorldModel& mWorld;
    SkillState mSkillState;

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
    // Walk; a step beyond what the walking engine can balance is shortened.
    void requestWalk(const Vector2f& walkParams, double rotation);
    // Kick with the head on the ball; the walk parameters stay as they are.
    void requestKick();
    // Replaces a request holding a value that is not finite by standing.
    void keepRequestFinite();
};

#endif
