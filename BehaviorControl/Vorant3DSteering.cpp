// Keeping off other robots: walks to a point bend round the robots in
// their way (and round the ball unless it is the target), and a robot whose
// turn for the ball it is not holds back from teammates close by. The own
// team's nearest to the ball, and its first forward, go for it straight,
// closing on opponents with a push.

#include "BehaviorControl/TeamRole.h"
#include "BehaviorControl/Vorant3DBehaviorControl.h"

#include "Utilities/Logger.h"

namespace
{
// Where a robot is to be walked round: a standing robot at its position, a
// lying one by the middle of its body, between the head and the feet.
Vector2f bodyCentre(Player& player)
{
    if (player.GetState() != PS_FALLEN)
        return player.mPos.xy();
    return (player.GetHeadGloblePosition().xy() + player.mPos.xy()) / 2.0f;
}
} // namespace

bool Vorant3DBehaviorControl::ourTurnForBall() const
{
    // The forward the role assignment sends to the ball need not be the
    // nearest (the goalkeeper names it by the way to the ball); held back,
    // it would stop short of an opponent at the ball.
    return mWorld.getOurTeamNearestToBall() == mWorld.getSelf() || mWorld.getSelf()->roleinteam == ROLE_FORWARD1;
}

std::vector<Player*> Vorant3DBehaviorControl::opponents() const
{
    std::vector<Player*> players;
    for (int i = 0; i < PLAYERS_PER_TEAM; ++i)
    {
        if (mWorld.getOpp(i).isValid())
            players.push_back(&mWorld.getOpp(i));
    }
    return players;
}

std::vector<Player*> Vorant3DBehaviorControl::otherPlayers(bool withOpponents) const
{
    const int ownIndex = mWorld.getSelf()->GetUnum() - 1;
    std::vector<Player*> players;
    for (int i = 0; i < PLAYERS_PER_TEAM; ++i)
    {
        if (i != ownIndex && mWorld.getTmm(i).isValid())
            players.push_back(&mWorld.getTmm(i));
    }
    if (withOpponents)
    {
        const std::vector<Player*> others = opponents();
        players.insert(players.end(), others.begin(), others.end());
    }
    return players;
}

std::vector<SteeringObstacle> Vorant3DBehaviorControl::obstaclesAround() const
{
    const Vector2f own = ownPosition();
    std::vector<SteeringObstacle> obstacles;
    auto consider = [&](const Vector2f& centre, float clearance) {
        if ((centre - own).Length() <= mSteering.range)
            obstacles.push_back({centre, clearance});
    };
    for (Player* player : otherPlayers(true))
        consider(bodyCentre(*player),
                 player->GetState() == PS_FALLEN ? mSteering.fallenClearance : mSteering.clearance);
    if (!mSkillState.mBallTarget && mWorld.getBall()->isValid())
        consider(ballPosition(), mSteering.ballClearance);
    return obstacles;
}

std::vector<Vector2f> Vorant3DBehaviorControl::robotsAround(const std::vector<Player*>& players) const
{
    const Vector2f own = ownPosition();
    std::vector<Vector2f> robots;
    for (Player* player : players)
    {
        const Vector2f offset = bodyCentre(*player) - own;
        if (offset.Length() <= mSteering.range)
            robots.push_back(fieldToBody(offset));
    }
    return robots;
}

Vector2f Vorant3DBehaviorControl::steeredTarget(const Vector2f& dest)
{
    int32_t& side = mSkillState.mSteerSide;
    if (!mSteering.enabled || (mSkillState.mBallTarget && ourTurnForBall()))
    {
        side = STEER_NONE;
        walkPlan.path = {dest};
        return dest;
    }
    const Steering steering = SteerAround(ownPosition(), dest, obstaclesAround(), side, mSteering.side);
    side = steering.side;
    if (steering.target == dest)
        walkPlan.path = {dest};
    else
    {
        walkPlan.path = {steering.target, dest};
        Logger()["BehaviorControlLog"] << "steering to " << dest << " via " << steering.target << " side "
                                       << steering.side << std::endl;
    }
    return steering.target;
}

Vector2f Vorant3DBehaviorControl::keptOffRobots(const Vector2f& walkParams) const
{
    if (!mSteering.enabled)
        return walkParams;
    // Walk parameters count sideways to the right, the body frame to the left.
    const Vector2f asked(walkParams.x(), -walkParams.y());
    // Going for the ball a robot walks on past teammates (they keep off it)
    // and closes on opponents slowly.
    const Vector2f step = ourTurnForBall() ? KeepOffStep(asked, robotsAround(opponents()), mSteering.push)
                                           : KeepOffStep(asked, robotsAround(otherPlayers(false)), mSteering.crowd);
    return Vector2f(step.x(), -step.y());
}
