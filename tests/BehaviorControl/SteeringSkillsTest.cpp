#include "DecisionTestSupport.h"
#include "Support/ScratchConfiguration.h"

#include <vector>

namespace
{
typedef Vorant3DBehaviorControl BC;

// The settings the cases are worked out for (those shipped, spelt out).
SteeringSettings testSteering()
{
    SteeringSettings s;
    s.enabled = true;
    s.clearance = 0.6f;
    s.fallenClearance = 0.9f;
    s.ballClearance = 0.3f;
    s.range = 2.0f;
    s.side = {20.0f, 5.0f};
    s.crowd = {0.5f, 0.8f, 0.04f};
    s.push = {0.4f, 0.7f, 0.0f, 0.03f};
    return s;
}

enum Expect
{
    STRAIGHT,   // the request of the same skill without steering
    BENDS_LEFT,
    BENDS_RIGHT
};

struct SeenRobot
{
    bool teammate;
    Vector2f pos;
    bool lying;
};

// A skill that walks, run with the ball at `ball` and the own pose known or not.
struct SkillCase
{
    const char* what;
    Vector2f ball;
    bool knowsPose;
    Skill skill;
};

// Nobody near the own player is nearest of its team to the ball, out of
// steering range: the own player's turn for the ball it is not.
const Vector2f FAR_MATE(3.5f, 6.0f);
const Vector2f FAR_BALL(10.0f, 5.0f);

class SteeringSkillsTest : public DecisionTest
{
protected:
    SteeringSkillsTest()
    {
        mBehavior->mSteering = testSteering();
        placeSelf(0, 0, 0);
        placeValidBall(FAR_BALL);
    }

    void placeValidBall(const Vector2f& at)
    {
        placeBall(at.x(), at.y());
        mWorld->getBall()->setIsValid(true);
    }

    // The robots as seen, numbered from 2 on in each team.
    void place(const std::vector<SeenRobot>& robots)
    {
        int unum = 2;
        for (const SeenRobot& robot : robots)
        {
            Player& player = robot.teammate ? teammate(unum, robot.pos) : opponent(unum, robot.pos);
            if (robot.lying)
                player.mState = PS_FALLEN;
            ++unum;
        }
    }

    // The own player nearest of its team to the ball, or a teammate far
    // off; the own role is not the first forward's.
    void giveBallTo(bool own)
    {
        mWorld->mOurTeamNearestToBall = own ? mWorld->getSelf() : &teammate(11, FAR_MATE);
        mWorld->getSelf()->roleinteam = ROLE_CENTER;
    }

    // A fresh world and behaviour: the own player, number 7, at `own`
    // facing +x, the ball at `ball`, the ball its turn or not, and these
    // robots seen.
    void situation(const Vector2f& own, const Vector2f& ball, bool ourTurn, const std::vector<SeenRobot>& robots,
                   bool knowsPose = true)
    {
        joinGame(7, PM_PLAY_ON, TI_LEFT);
        mBehavior = makeBehavior(mRequest, mHead);
        mBehavior->mSteering = testSteering();
        setPoseKnown(*mWorld, knowsPose);
        placeSelf(own.x(), own.y(), 0);
        placeValidBall(ball);
        giveBallTo(ourTurn);
        place(robots);
    }

    // What a fresh behaviour requests from `skill` with steering off.
    ActionRequest unsteered(const Skill& skill)
    {
        Outcome outcome;
        auto behavior = makeBehavior(outcome.request, outcome.head);
        behavior->mSteering.enabled = false;
        skill(*behavior);
        return outcome.request;
    }

    // The request of `skill` is as expected, compared with the unsteered one.
    void expectOutcome(const Skill& skill, Expect expect)
    {
        const ActionRequest plain = unsteered(skill);
        skill(*mBehavior);
        ASSERT_TRUE(isFinite(mRequest));
        if (expect == STRAIGHT)
        {
            expectSameWalk(mRequest, plain);
            return;
        }
        // A bend to the left turns left (positive) and steps left (negative
        // walk y), where the straight walk would do neither.
        const float sign = expect == BENDS_LEFT ? 1.0f : -1.0f;
        EXPECT_EQ(mRequest.actionID, ActionRequest::ACTION_WALK);
        EXPECT_GT(rotation() * sign, plain.walkRequest.rotation * sign + 1.0);
        EXPECT_GT(-walk().y() * sign, -plain.walkRequest.walkParams.y() * sign);
    }
};
} // namespace

TEST_F(SteeringSkillsTest, EveryWalkToAPointBendsRoundARobotInItsWay)
{
    // From (0, 0) facing +x to about (3, 0); an opponent at (1.2, 0.1),
    // a little left of the way, is passed on the right.
    const SkillCase cases[] = {
        {"GoToPoint", FAR_BALL, true, [](BC& b) { b.GoToPoint(Vector2f(3, 0), 1.0); }},
        {"GoToPointAndTurnTo", FAR_BALL, true, [](BC& b) { b.GoToPointAndTurnTo(Vector2f(3, 0), 0.0); }},
        {"ObstacleAvoidanceTo", FAR_BALL, true, [](BC& b) { b.ObstacleAvoidanceTo(Vector2f(3, 0)); }},
        {"CoverTeammate", Vector2f(6, 0), true, [](BC& b) { b.CoverTeammate(3.0f); }},
        {"GoToRelativePoint", FAR_BALL, true, [](BC& b) { b.GoToRelativePoint(Vector2f(3, 0)); }},
        {"KickTo, not nearest", Vector2f(3.16f, 0), true, [](BC& b) { b.KickTo(Vector2f(15, 0)); }},
        {"DribbleTo, not nearest", Vector2f(3.16f, 0), true, [](BC& b) { b.DribbleTo(Vector2f(15, 0)); }},
        {"KickTo as seen, not nearest", Vector2f(3.15f, 0), false, [](BC& b) { b.KickTo(Vector2f(15, 0)); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (bool withRobot : {false, true})
        {
            SCOPED_TRACE(withRobot ? "opponent in the way" : "nobody");
            std::vector<SeenRobot> robots;
            if (withRobot)
                robots.push_back({false, Vector2f(1.2f, 0.1f), false});
            situation(Vector2f(0, 0), c.ball, false, robots, c.knowsPose);
            expectOutcome(c.skill, withRobot ? BENDS_RIGHT : STRAIGHT);
        }
    }
}

TEST_F(SteeringSkillsTest, OnlyWhatIsInTheWayWithinRangeCounts)
{
    // GoToPoint from (0, 0) facing +x to (4, 0).
    const struct
    {
        const char* what;
        std::vector<SeenRobot> robots;
        Vector2f ball;
        Expect expect;
    } cases[] = {
        {"a robot beside the way", {{false, Vector2f(1.5f, 0.8f), false}}, FAR_BALL, STRAIGHT},
        {"a robot behind", {{true, Vector2f(-0.8f, 0.0f), false}}, FAR_BALL, STRAIGHT},
        {"a robot in the way beyond the range", {{false, Vector2f(2.5f, 0.1f), false}}, FAR_BALL, STRAIGHT},
        {"a teammate a little right of the way", {{true, Vector2f(1.5f, -0.1f), false}}, FAR_BALL, BENDS_LEFT},
        {"a standing robot 0.75 m to the side", {{false, Vector2f(1.5f, 0.75f), false}}, FAR_BALL, STRAIGHT},
        {"the same robot lying", {{false, Vector2f(1.5f, 0.75f), true}}, FAR_BALL, BENDS_RIGHT},
        {"a lying teammate the other side", {{true, Vector2f(1.5f, -0.75f), true}}, FAR_BALL, BENDS_LEFT},
        {"the ball in the way", {}, Vector2f(1.5f, 0.1f), BENDS_RIGHT},
        {"the ball beside the way", {}, Vector2f(1.5f, 0.4f), STRAIGHT},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        situation(Vector2f(0, 0), c.ball, false, c.robots);
        expectOutcome([](BC& b) { b.GoToPoint(Vector2f(4, 0), 1.0); }, c.expect);
    }
}

TEST_F(SteeringSkillsTest, TheNearestOfTheTeamAndTheFirstForwardGoForTheBallStraight)
{
    // Robots right in the way to the ball, even a teammate close by.
    const SkillCase cases[] = {
        {"KickTo", Vector2f(3.16f, 0), true, [](BC& b) { b.KickTo(Vector2f(15, 0)); }},
        {"DribbleTo", Vector2f(3.16f, 0), true, [](BC& b) { b.DribbleTo(Vector2f(15, 0)); }},
        {"KickTo as seen", Vector2f(3.15f, 0), false, [](BC& b) { b.KickTo(Vector2f(15, 0)); }},
        {"the goalkeeper round the ball", Vector2f(-13.5f, 0), false, [](BC& b) { b.GoBeHindBall(); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (bool nearest : {true, false})
        {
            SCOPED_TRACE(nearest ? "nearest" : "first forward");
            const Vector2f own = c.ball - Vector2f(3.15f, 0);
            situation(own, c.ball, nearest,
                      {{false, own + Vector2f(1.2f, 0.1f), false}, {true, own + Vector2f(0.3f, -0.1f), false}},
                      c.knowsPose);
            if (!nearest)
                mWorld->getSelf()->roleinteam = ROLE_FORWARD1;
            expectOutcome(c.skill, STRAIGHT);
        }
    }
}

TEST_F(SteeringSkillsTest, WalkingAtARobotStopsAtTheEdgeOfItsClearance)
{
    place({{false, Vector2f(1, 0), false}});
    giveBallTo(false);
    mBehavior->GoToPoint(Vector2f(1, 0), 1.4);
    expectSameWalk(mRequest, unsteered([](BC& b) { b.GoToPoint(Vector2f(0.4f, 0), 1.4); }));
    // Nearer than that: backs off.
    placeSelf(0.7f, 0, 0);
    mBehavior->GoToPoint(Vector2f(1, 0), 1.4);
    EXPECT_LT(walk().x(), 0.0f);
}

// The walk plan the behaviour leaves for the drawings: the point steered to,
// as far off as the destination, then the destination.
TEST_F(SteeringSkillsTest, TheWalkPlanPassesThePointSteeredToBeforeTheDestination)
{
    const Vector2f dest(4, 0);
    situation(Vector2f(0, 0), FAR_BALL, false, {});
    mBehavior->GoToPoint(dest, 1.0);
    EXPECT_EQ(mWalkPlan.path, std::vector<Vector2f>{dest});

    situation(Vector2f(0, 0), FAR_BALL, false, {{false, Vector2f(1.5f, 0.1f), false}});
    mBehavior->GoToPoint(dest, 1.0);
    ASSERT_EQ(mWalkPlan.path.size(), 2u);
    EXPECT_LT(mWalkPlan.path[0].y(), -0.1f); // passing on the right
    EXPECT_NEAR(mWalkPlan.path[0].Length(), 4.0f, 1e-4f);
    EXPECT_EQ(mWalkPlan.path[1], dest);
}

TEST_F(SteeringSkillsTest, KeepsOffATeammateCloseByWhenTheBallIsNotItsTurn)
{
    // Small steps to a point 0.4 m ahead (TurnTo does not steer).
    const Skill step = [](BC& b) { b.TurnTo(Vector2f(0.4f, 0), 0.0); };
    const float plainForward = unsteered(step).walkRequest.walkParams.x();
    ASSERT_GT(plainForward, 0.0f);
    const struct
    {
        const char* what;
        float mateAhead;
        bool ourTurn;
        bool steering;
        float forwardAtLeast, forwardAtMost;
    } cases[] = {
        {"0.3 m ahead: steps back", 0.3f, false, true, -0.04f, -0.001f},
        {"0.65 m ahead: a shorter step", 0.65f, false, true, 0.001f, plainForward - 0.001f},
        {"1 m ahead: unchanged", 1.0f, false, true, plainForward, plainForward},
        {"0.3 m ahead, its turn: pushes on", 0.3f, true, true, plainForward, plainForward},
        {"0.3 m ahead, steering off: pushes on", 0.3f, false, false, plainForward, plainForward},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        situation(Vector2f(0, 0), FAR_BALL, c.ourTurn, {{true, Vector2f(c.mateAhead, 0), false}});
        mBehavior->mSteering.enabled = c.steering;
        step(*mBehavior);
        EXPECT_GE(walk().x(), c.forwardAtLeast - 1e-6f);
        EXPECT_LE(walk().x(), c.forwardAtMost + 1e-6f);
    }
}

TEST_F(SteeringSkillsTest, GoingForTheBallClosesOnAnOpponentWithAPush)
{
    // Full steps to a point 2 m ahead (TurnTo does not steer).
    const Skill step = [](BC& b) { b.TurnTo(Vector2f(2.0f, 0), 0.0); };
    ASSERT_GT(unsteered(step).walkRequest.walkParams.x(), 0.05f);
    for (bool ourTurn : {true, false})
    {
        SCOPED_TRACE(ourTurn ? "its turn" : "not its turn");
        situation(Vector2f(0, 0), FAR_BALL, ourTurn, {{false, Vector2f(0.3f, 0), false}});
        step(*mBehavior);
        if (ourTurn)
            EXPECT_NEAR(walk().x(), 0.03f, 1e-6f);
        else
            expectSameWalk(mRequest, unsteered(step));
    }
}

TEST_F(SteeringSkillsTest, DoesNotSwitchSidesFromCycleToCycleOnASymmetricSituation)
{
    giveBallTo(false);
    float firstTurn = 0.0f;
    for (int cycle = 0; cycle < 20; ++cycle)
    {
        place({{false, Vector2f(1.5f, cycle % 2 == 0 ? 0.1f : -0.1f), false}});
        mBehavior->GoToPoint(Vector2f(4, 0), 1.0);
        if (cycle == 0)
            firstTurn = static_cast<float>(rotation());
        ASSERT_NE(firstTurn, 0.0f);
        EXPECT_GT(rotation() * firstTurn, 0.0) << cycle;
    }
}

TEST_F(SteeringSkillsTest, NoRequestHoldsANumberThatIsNotFinite)
{
    const struct
    {
        const char* what;
        std::vector<SeenRobot> robots;
        Vector2f ball;
    } cases[] = {
        {"a teammate on the own spot", {{true, Vector2f(0, 0), false}}, FAR_BALL},
        {"an opponent on the own spot", {{false, Vector2f(0, 0), false}}, FAR_BALL},
        {"a lying opponent on the target", {{false, Vector2f(1, 0), true}}, FAR_BALL},
        {"the ball on the own spot", {}, Vector2f(0, 0)},
        {"robots all round", {{true, Vector2f(0.3f, 0), false}, {false, Vector2f(-0.3f, 0), false},
                              {true, Vector2f(0, 0.3f), false}, {false, Vector2f(0, -0.3f), true}}, FAR_BALL},
    };
    const Skill skills[] = {
        [](BC& b) { b.GoToPoint(Vector2f(1, 0), 1.0); },
        [](BC& b) { b.GoToPoint(Vector2f(0, 0), 1.0); },
        [](BC& b) { b.GoToRelativePoint(Vector2f(0, 0)); },
        [](BC& b) { b.GoToRelativePoint(Vector2f(1, 0)); },
        [](BC& b) { b.TurnTo(Vector2f(0, 0), 90.0); },
        [](BC& b) { b.KickTo(Vector2f(1, 0)); },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        situation(Vector2f(0, 0), c.ball, false, c.robots);
        for (const Skill& skill : skills)
        {
            skill(*mBehavior);
            EXPECT_TRUE(isFinite(mRequest));
        }
    }
}

TEST(SteeringSettingsTest, TheSpecProfileSwitchesSteeringAndTheChallengeOff)
{
    ensurePlayerSingletons();
    const SteeringSettings shipped = SteeringSettings::FromConfiguration();
    EXPECT_TRUE(shipped.enabled);
    EXPECT_TRUE(shipped.challenge);
    EXPECT_GT(shipped.crowd.slowDistance, shipped.crowd.crowdDistance);
    EXPECT_GT(shipped.push.slowDistance, shipped.push.crowdDistance);
    EXPECT_GT(shipped.push.leastTowards, 0.0f);
    EXPECT_EQ(shipped.push.awayStep, 0.0f);
    EXPECT_GT(shipped.fallenClearance, shipped.clearance);
    ScratchConfiguration spec({{"<Profile>Tuned</Profile>", "<Profile>Spec</Profile>"}});
    ASSERT_TRUE(spec.loaded());
    const SteeringSettings specified = SteeringSettings::FromConfiguration();
    EXPECT_FALSE(specified.enabled);
    EXPECT_FALSE(specified.challenge);
}
