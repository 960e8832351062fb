#include "DecisionTestSupport.h"

namespace
{
typedef Vorant3DBehaviorControl BC;

// Who is nearest to the ball of both teams.
enum Holder
{
    HELD_BY_US,
    HELD_BY_THEM,
    HELD_BY_NOBODY
};

const Vector2f NO_OPPONENT(1000.0f, 1000.0f);

struct Situation
{
    const char* what;
    int unum;
    int role;
    TPlayMode mode;
    TTeamIndex side;
    bool prepare;
    Vector2f ball;
    Vector2f own;
    Holder holder;
    // Our player nearest to the ball: 0 the own player, else this teammate,
    // 0.3 m behind the ball.
    int carrier;
    // The opponent nearest to the ball, or NO_OPPONENT.
    Vector2f opponent;
    // The robot faces (nearly) this point: where the expected walk goes.
    Vector2f facing;
    Skill expected;
};

class MatchDecisionsTest : public DecisionTest
{
protected:
    void setUp(const Situation& s)
    {
        joinGame(s.unum, s.mode, s.side);
        mWorld->mSeeBall = true;
        Self& self = *mWorld->getSelf();
        self.roleinteam = s.role;
        mWorld->mPrepareMode = s.prepare;
        standFacing(s.own, s.facing);
        placeBall(s.ball.x(), s.ball.y());
        mWorld->getFieldInfo()->mOppGoalCenterLocal = seenFromSelf(Vector2f(15.0f, 0.0f));
        Player* ours = s.carrier == 0 ? static_cast<Player*>(&self)
                                      : &teammate(s.carrier, s.ball - Vector2f(0.3f, 0.0f));
        Player* theirs = s.opponent == NO_OPPONENT ? nullptr : &opponent(9, s.opponent);
        mWorld->mOurTeamNearestToBall = ours;
        mWorld->mOppTeamNearestToBall = theirs;
        mWorld->mPlayerNearestToBall = s.holder == HELD_BY_US ? ours : (s.holder == HELD_BY_THEM ? theirs : nullptr);
    }

    // Runs execute() of a fresh behaviour and the expected skill on
    // another, and compares the requests.
    void expectSituation(const Situation& s)
    {
        setUp(s);
        const Outcome actual = outcomeOf([](BC& b) { b.execute(); });
        const Outcome expected = outcomeOf(s.expected);
        expectSameRequest(actual.request, expected.request, s.what);
    }
};
} // namespace

// Each expected request is worked by hand from the situation: the walk
// targets and headings are in the comments. The robot faces (within 3
// degrees) where its walk goes, so a walk to another point shows.
TEST_F(MatchDecisionsTest, SituationsGiveTheRequestOfTheirDecision)
{
    const Vector2f ball(2, 3);
    const Vector2f own(-3, -1);
    const Vector2f opp(4, -2);
    const Vector2f cornerBall(14, -9);
    const Vector2f cornerOwn(3, 0);
    const Vector2f oppGoalKickBall(13, 2);
    // Cover points d m from the ball (2, 3) towards the own goal (-15, 0),
    // along (-17, -3) / 17.263: about (-0.27, 2.60) for 2.3 m, (-0.95, 2.48)
    // for 3 m, (-1.45, 2.39) for 3.5 m.
    const Vector2f forward1Cover(0.08f, 2.95f); // shifted by (0.35, 0.35)
    const Vector2f forward2Cover(-0.95f, 2.48f);
    const Vector2f centerCover(-1.80f, 2.04f); // shifted by (-0.35, -0.35)
    // From (-3, -1) to the ball of the goal kick (13, 2): atan2(3, 16).
    const float faceGoalKickBall = 10.61966f;
    // From (3, 0) to the corner ball (14, -9): atan2(-9, 11).
    const float faceCornerBall = -39.28941f;
    // Guard2, anchor (-15, -0.3): 9 m from the ball along (-17, -3.3) /
    // 17.317, looking along anchor -> ball, atan2(3.3, 17).
    const Vector2f guard2Point(-6.835079f, 1.284955f);
    const float guard2Look = 10.98550f;
    // Guard5, ball at y 3 >= 2: anchor the right penalty corner (-15, -3);
    // 8 m along (-17, -6) / 18.028, looking atan2(6, 17).
    const Vector2f guard5Point(-5.543923f, 0.337439f);
    const float guard5Look = 19.44003f;
    // Center at the opponent's corner, ball (14, -9) on the right: anchor
    // (-15, -3); 4 m along (-29, 6) / 29.614, looking atan2(-6, 29).
    const Vector2f centerCornerPoint(10.082958f, -8.189578f);
    const float centerCornerLook = -11.68937f;
    // Shot lines: the opponent (4, -2) through the ball (2, 3) runs far
    // past the goal, so the guards stand on the line from their anchor
    // (-15, +-0.3) through the ball: guard1 at x = -11, y = 0.3 + 4 * 2.7 / 17,
    // keep guard2 at x = -12.7, y = -0.3 + 2.3 * 3.3 / 17.
    const Vector2f guard1Line(-11.0f, 0.935294f);
    const float guard1Look = 9.02454f; // atan2(2.7, 17)
    const Vector2f keepLine(-12.7f, 0.146471f);
    const float keepLook = 10.98550f; // atan2(3.3, 17)
    const Situation situations[] = {
        // Waiting out the opponent's set piece.
        {"prepare: forward1 covers, shifted", 7, ROLE_FORWARD1, PM_KICK_IN_RIGHT, TI_LEFT, true, ball, own,
         HELD_BY_THEM, 0, opp, forward1Cover,
         [](BC& b) { b.CoverTeammate(2.3f, Vector2f(0.35f, 0.35f)); }},
        {"prepare: forward2 at the opponent's goal kick", 7, ROLE_FORWARD2, PM_GOAL_KICK_RIGHT, TI_LEFT, true,
         oppGoalKickBall, own, HELD_BY_THEM, 0, opp, Vector2f(7, 4.5f),
         [&](BC& b) { b.GoToPointAndTurnTo(Vector2f(7, 4.5f), faceGoalKickBall); }},
        {"prepare: forward2 at a kick-in covers", 7, ROLE_FORWARD2, PM_KICK_IN_RIGHT, TI_LEFT, true, ball, own,
         HELD_BY_THEM, 0, opp, forward2Cover, [](BC& b) { b.CoverTeammate(3.0f); }},
        {"prepare: center at the opponent's goal kick", 7, ROLE_CENTER, PM_GOAL_KICK_RIGHT, TI_LEFT, true,
         oppGoalKickBall, own, HELD_BY_THEM, 0, opp, Vector2f(7, -4.5f),
         [&](BC& b) { b.GoToPointAndTurnTo(Vector2f(7, -4.5f), faceGoalKickBall); }},
        {"prepare: center at a kick-in covers, shifted back", 7, ROLE_CENTER, PM_KICK_IN_RIGHT, TI_LEFT, true, ball,
         own, HELD_BY_THEM, 0, opp, centerCover,
         [](BC& b) { b.CoverTeammate(3.5f, Vector2f(-0.35f, -0.35f)); }},
        {"prepare: guard2 covers the line, not the shot line", 7, ROLE_GUARD2, PM_KICK_IN_RIGHT, TI_LEFT, true, ball,
         own, HELD_BY_THEM, 0, opp, guard2Point, [&](BC& b) { b.GoToPointAndTurnTo(guard2Point, guard2Look); }},
        {"prepare: guard5", 7, ROLE_GUARD5, PM_CORNER_KICK_RIGHT, TI_LEFT, true, ball, own, HELD_BY_THEM, 0, opp,
         guard5Point, [&](BC& b) { b.GoToPointAndTurnTo(guard5Point, guard5Look); }},
        {"prepare: guard6 stands", 7, ROLE_GUARD6, PM_KICK_IN_RIGHT, TI_LEFT, true, ball, own, HELD_BY_THEM, 0, opp,
         ball, [](BC& b) { b.Stand(); }},

        // The own team holds the ball.
        {"attack: forward1 takes the own left kick-in to the ball's side", 7, ROLE_FORWARD1, PM_KICK_IN_LEFT, TI_LEFT,
         false, Vector2f(3, 9.9f), Vector2f(2, 9), HELD_BY_US, 0, Vector2f(4, -2), Vector2f(3, 9.9f),
         [](BC& b) { b.KickTo(Vector2f(15, 5)); }},
        {"attack: the right kick-in takes its side from the opponent", 7, ROLE_FORWARD1, PM_KICK_IN_RIGHT, TI_RIGHT,
         false, Vector2f(3, 9.9f), Vector2f(2, 9), HELD_BY_US, 0, Vector2f(4, -2), Vector2f(3, 9.9f),
         [](BC& b) { b.KickTo(Vector2f(15, -5)); }},
        // Played on: 12.7 m from the goal, out of shooting range, and ahead
        // of x = 4.5 the forward dribbles at the goal centre.
        {"attack: a kick-in beyond x = 6 is played on", 7, ROLE_FORWARD1, PM_KICK_IN_LEFT, TI_LEFT, false,
         Vector2f(7, 9.9f), Vector2f(6, 9), HELD_BY_US, 0, Vector2f(4, -2), Vector2f(7, 9.9f),
         [](BC& b) { b.DribbleTo(Vector2f(15, 0)); }},
        {"attack: forward1 takes the own goal kick away from the opponent", 7, ROLE_FORWARD1, PM_GOAL_KICK_LEFT,
         TI_LEFT, false, Vector2f(-13, 1), Vector2f(-14, 0), HELD_BY_US, 0, Vector2f(-10, 1), Vector2f(-13, 1),
         [](BC& b) { b.KickTo(Vector2f(0, -10)); }},
        // Played on: the robot, turned away from the ball, dribbles 20 m on
        // along its line through the ball, (-13, 1) + 20 * (1, 1) / sqrt 2.
        {"attack: a goal kick a teammate takes is played on", 7, ROLE_FORWARD1, PM_GOAL_KICK_LEFT, TI_LEFT, false,
         Vector2f(-13, 1), Vector2f(-14, 0), HELD_BY_US, 4, Vector2f(-10, 1), Vector2f(-14, -1),
         [](BC& b) { b.DribbleTo(Vector2f(1.142136f, 15.142136f)); }},
        // The opponent 5.4 m from the ball, beyond 3 m, and at -68 degrees
        // from it, more than 45 degrees off: cover 1.5 m in front of the ball.
        {"attack: forward2", 7, ROLE_FORWARD2, PM_PLAY_ON, TI_LEFT, false, ball, own, HELD_BY_US, 4, opp, ball,
         [](BC& b) { b.CoverTeammate(1.5f); }},
        {"attack: center at the own corner, on the ball's side", 7, ROLE_CENTER, PM_CORNER_KICK_LEFT, TI_LEFT, false,
         cornerBall, cornerOwn, HELD_BY_US, 4, Vector2f(12, -8), Vector2f(7, -4.5f),
         [&](BC& b) { b.GoToPointAndTurnTo(Vector2f(7, -4.5f), faceCornerBall); }},
        {"attack: guard4 at the own corner, on the far side", 7, ROLE_GUARD4, PM_CORNER_KICK_RIGHT, TI_RIGHT, false,
         cornerBall, cornerOwn, HELD_BY_US, 4, Vector2f(12, -8), Vector2f(7, 4.5f),
         [&](BC& b) { b.GoToPointAndTurnTo(Vector2f(7, 4.5f), faceCornerBall); }},
        {"attack: guard3 at the own corner", 7, ROLE_GUARD3, PM_CORNER_KICK_LEFT, TI_LEFT, false, cornerBall,
         cornerOwn, HELD_BY_US, 4, Vector2f(12, -8), Vector2f(7.5f, 0),
         [&](BC& b) { b.GoToPointAndTurnTo(Vector2f(7.5f, 0), faceCornerBall); }},
        {"attack: guard5 at the own corner", 7, ROLE_GUARD5, PM_CORNER_KICK_LEFT, TI_LEFT, false, cornerBall,
         cornerOwn, HELD_BY_US, 4, Vector2f(12, -8), Vector2f(4.5f, 0),
         [&](BC& b) { b.GoToPointAndTurnTo(Vector2f(4.5f, 0), faceCornerBall); }},
        {"attack: center at the opponent's corner defends", 7, ROLE_CENTER, PM_CORNER_KICK_RIGHT, TI_LEFT, false,
         cornerBall, cornerOwn, HELD_BY_US, 4, Vector2f(12, -8), centerCornerPoint,
         [&](BC& b) { b.GoToPointAndTurnTo(centerCornerPoint, centerCornerLook); }},
        {"attack: guard1 on the shot line", 7, ROLE_GUARD1, PM_PLAY_ON, TI_LEFT, false, ball, own, HELD_BY_US, 4, opp,
         guard1Line, [&](BC& b) { b.GoToPointAndTurnTo(guard1Line, guard1Look); }},
        {"attack: guard2 keeps the shot line", 7, ROLE_GUARD2, PM_PLAY_ON, TI_LEFT, false, ball, own, HELD_BY_US, 4,
         opp, keepLine, [&](BC& b) { b.GoToPointAndTurnTo(keepLine, keepLook); }},
        {"attack: guard7 stands", 7, ROLE_GUARD7, PM_PLAY_ON, TI_LEFT, false, ball, own, HELD_BY_US, 4, opp, ball,
         [](BC& b) { b.Stand(); }},

        // The opponents hold the ball.
        // Its point of the back line: x -10, y 0.4 of the ball's; looking
        // from the goal centre at the ball, atan2(3, 17).
        {"defence: number 3 holds the back line whatever its role", 3, ROLE_CENTER, PM_PLAY_ON, TI_LEFT, false,
         ball, own, HELD_BY_THEM, 0, opp, Vector2f(-10, 1.2f),
         [](BC& b) { b.GoToPointAndTurnTo(Vector2f(-10, 1.2f), 10.00798); }},
        // 60 % of the way from the right penalty corner (-15, -3) to the
        // ball: (-15, -3) + 0.6 * (17, 6).
        {"defence: number 5", 5, ROLE_CENTER, PM_PLAY_ON, TI_LEFT, false, ball, own, HELD_BY_THEM, 0, opp,
         Vector2f(-4.8f, 0.6f), [&](BC& b) { b.GoToPointAndTurnTo(Vector2f(-4.8f, 0.6f), guard5Look); }},
        {"defence: number 6 as guard2 keeps the shot line", 6, ROLE_GUARD2, PM_PLAY_ON, TI_LEFT, false, ball, own,
         HELD_BY_THEM, 0, opp, keepLine, [&](BC& b) { b.GoToPointAndTurnTo(keepLine, keepLook); }},
        // As forward2 in attack: the opponent too far and too far aside.
        {"defence: forward2", 7, ROLE_FORWARD2, PM_PLAY_ON, TI_LEFT, false, ball, own, HELD_BY_THEM, 0, opp, ball,
         [](BC& b) { b.CoverTeammate(1.5f); }},
        // Center, ball at y 3 >= 0: anchor the left penalty corner (-15, 3),
        // 4 m from the ball straight back, looking along +x.
        {"nobody known at the ball: defence", 7, ROLE_CENTER, PM_PLAY_ON, TI_LEFT, false, ball, own, HELD_BY_NOBODY,
         0, opp, Vector2f(-2, 3), [](BC& b) { b.GoToPointAndTurnTo(Vector2f(-2, 3), 0.0); }},
    };
    for (const Situation& s : situations)
        expectSituation(s);
}

// The situation of the defence cases above, each way of the switch.
TEST_F(MatchDecisionsTest, FirstForwardInDefenceGoesForTheBallOnlyWhenItChallenges)
{
    // As in attack: the ball 6.4 m away at atan2(4, 5) = 38.7 degrees, in
    // the middle corridor, out of shooting range, is dribbled 20 m on along
    // the robot's line through it: (2, 3) + 20 * (5, 4) / sqrt 41.
    const Skill dribble = [](BC& b) { b.DribbleTo(Vector2f(17.61738f, 15.49390f)); };
    const struct
    {
        const char* what;
        int unum;
        bool challenge;
        Vector2f facing;
        Skill expected;
    } cases[] = {
        // 1.7 m (1 + 0.1 per uniform number) off the holder (4, -2) on the
        // robot's side in x and y.
        {"keeps off the holder", 7, false, Vector2f(2.3f, -0.3f),
         [](BC& b) { b.GoToPoint(Vector2f(2.3f, -0.3f), 1.5); }},
        {"challenges", 7, true, Vector2f(2, 3), dribble},
        // Its point of the back line, as in the defence cases above.
        {"number 3 holds the back line", 3, false, Vector2f(-10, 1.2f),
         [](BC& b) { b.GoToPointAndTurnTo(Vector2f(-10, 1.2f), 10.00798); }},
        {"number 3 challenges", 3, true, Vector2f(2, 3), dribble},
    };
    for (const auto& c : cases)
    {
        setUp({c.what, c.unum, ROLE_FORWARD1, PM_PLAY_ON, TI_LEFT, false, Vector2f(2, 3), Vector2f(-3, -1), HELD_BY_THEM,
               0, Vector2f(4, -2), c.facing, c.expected});
        const auto with = [&c](const Skill& skill) {
            return [&c, skill](BC& b) {
                b.mSteering.challenge = c.challenge;
                skill(b);
            };
        };
        const Outcome actual = outcomeOf(with([](BC& b) { b.execute(); }));
        const Outcome expected = outcomeOf(with(c.expected));
        expectSameRequest(actual.request, expected.request, c.what);
    }
}

TEST_F(MatchDecisionsTest, DispatchSetsTheHeadAndTheGoalkeeperDecidesEvenInPrepareMode)
{
    const struct
    {
        int unum, role;
        bool prepare;
        Holder holder;
        int32_t head;
    } cases[] = {
        {1, ROLE_GOALIE, true, HELD_BY_THEM, HeadMotionRequest::HM_LOOK_AT_BALL},
        {1, ROLE_GOALIE, false, HELD_BY_US, HeadMotionRequest::HM_LOOK_AT_BALL},
        {7, ROLE_CENTER, false, HELD_BY_THEM, HeadMotionRequest::HM_AUTO_MODE},
        {7, ROLE_FORWARD2, false, HELD_BY_US, HeadMotionRequest::HM_INTELLIGENCE_MODE},
    };
    for (const auto& c : cases)
    {
        const Vector2f ball(-6, 2);
        setUp({"", c.unum, c.role, PM_KICK_IN_RIGHT, TI_LEFT, c.prepare, ball, Vector2f(-13, 0), c.holder, 0,
               Vector2f(-4, 3), ball, nullptr});
        const Outcome outcome = outcomeOf([](BC& b) {
            // The keeper past its first look round the ball.
            b.mDecisionState.mGoaliePositioned = true;
            b.execute();
        });
        EXPECT_EQ(outcome.head.headMotionType, c.head) << c.unum << " " << c.role;
        if (c.unum == 1)
        {
            const Outcome goalie = outcomeOf([](BC& b) {
                b.mDecisionState.mGoaliePositioned = true;
                b.GoalieDecision();
            });
            expectSameRequest(outcome.request, goalie.request, "goalkeeper");
        }
    }
}

TEST_F(MatchDecisionsTest, LyingRobotOnlyRequestsGettingUpWhateverItsRoleAndThePlayMode)
{
    const struct
    {
        int unum, role;
        bool prepare;
    } cases[] = {{1, ROLE_GOALIE, false}, {1, ROLE_GOALIE, true}, {7, ROLE_FORWARD1, false}, {3, ROLE_GUARD6, true}};
    for (const auto& c : cases)
    {
        setUp({"", c.unum, c.role, PM_PLAY_ON, TI_LEFT, c.prepare, Vector2f(-6, 2), Vector2f(-8, 0), HELD_BY_US, 0,
               Vector2f(-4, 3), Vector2f(-6, 2), nullptr});
        mHead.headMotionType = HeadMotionRequest::HM_LOOK_LEFT;
        markRequest();
        mBehavior = makeBehavior(mRequest, mHead);
        mBehavior->mDecisionState.mStartWhenSettled = false; // the filter decides
        mBehavior->mDecisionState.mAcceleration = Vector3f(0, 0, 1.9f / 0.9f);
        mWorld->getSelf()->mAcceleration = Vector3f(0, 0, 0);
        mBehavior->execute(); // filtered: 1.9
        EXPECT_EQ(mRequest.actionID, ActionRequest::ACTION_GETUP) << c.unum << " " << c.role;
        EXPECT_EQ(mRequest.walkRequest.walkParams, Vector2f(0.5f, 0.5f));
        EXPECT_EQ(mHead.headMotionType, HeadMotionRequest::HM_LOOK_LEFT);
    }
}

TEST_F(MatchDecisionsTest, FilteredAccelerationDecidesLyingAndEachGetupAndKickIsReportedOnce)
{
    setUp({"", 7, ROLE_FORWARD1, PM_PLAY_ON, TI_LEFT, false, Vector2f(5, 0), Vector2f(0, 0), HELD_BY_US, 0,
           NO_OPPONENT, Vector2f(5, 0), nullptr});
    mBehavior = makeBehavior(mRequest, mHead);
    mBehavior->mDecisionState.mStartWhenSettled = false; // as the Spec profile has it
    Self& self = *mWorld->getSelf();
    mWorld->getFieldInfo()->mGameTime = 12.5f;
    testing::internal::CaptureStdout();

    // Upright from the first cycle: no getup.
    self.mAcceleration = Vector3f(0.3f, -0.2f, 9.81f);
    mBehavior->execute();
    EXPECT_NE(mRequest.actionID, ActionRequest::ACTION_GETUP);
    // Fallen: the filter drops below 2.0 in the 16th cycle lying.
    self.mAcceleration = Vector3f(0, 9.81f, 0);
    for (int cycle = 1; cycle <= 16; ++cycle)
    {
        mBehavior->execute();
        EXPECT_EQ(mRequest.actionID == ActionRequest::ACTION_GETUP, cycle == 16) << cycle;
    }
    // A broken reading changes nothing.
    self.mAcceleration = Vector3f(NAN, 0, INFINITY);
    mBehavior->execute();
    EXPECT_EQ(mRequest.actionID, ActionRequest::ACTION_GETUP);
    EXPECT_TRUE(std::isfinite(mBehavior->mDecisionState.mAcceleration.z()));
    // Up again: the third upright cycle no longer reads as lying.
    mBehavior->mDecisionState.mAcceleration = Vector3f(0, 0, 0);
    self.mAcceleration = Vector3f(0, 0, 9.81f);
    for (int cycle = 1; cycle <= 3; ++cycle)
    {
        mRequest.actionID = ActionRequest::ACTION_GETUP;
        mBehavior->execute();
        EXPECT_EQ(mRequest.actionID == ActionRequest::ACTION_GETUP, cycle < 3) << cycle;
    }
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(countLines(output, "getup requested, game time 12.5"), 1) << output;
}

TEST_F(MatchDecisionsTest, KickIsReportedWhenTheRequestTurnsIntoAKick)
{
    // Right behind the ball on the line to the goal: the first cycle kicks.
    setUp({"", 7, ROLE_FORWARD1, PM_PLAY_ON, TI_LEFT, false, Vector2f(5.1f, 0), Vector2f(5, 0), HELD_BY_US, 0,
           NO_OPPONENT, Vector2f(15, 0), nullptr});
    // Ball and goal as seen 0.4 m apart: shoot.
    mWorld->getFieldInfo()->mOppGoalCenterLocal = Vector3f(0.5f, 0, 0);
    mWorld->getFieldInfo()->mGameTime = 3.0f;
    mBehavior = makeBehavior(mRequest, mHead);
    // The specified kick, which kicks at once.
    mBehavior->mLongKickAim = LongKickAim();
    testing::internal::CaptureStdout();
    mBehavior->execute();
    mBehavior->execute();
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(mRequest.actionID, ActionRequest::ACTION_KICK);
    std::size_t kicks = 0;
    for (std::size_t at = output.find("kick requested, game time 3\n"); at != std::string::npos;
         at = output.find("kick requested, game time 3\n", at + 1))
        ++kicks;
    EXPECT_EQ(kicks, 1u) << output;
}

TEST_F(MatchDecisionsTest, FieldPlayerThatKeepsMissingTheBallTurnsTowardsWhereItWasLast)
{
    // Where the ball was last seen, and the cycles without it until the
    // player turns: three seconds of standing while the head scans, at once
    // for a ball behind (beyond the scan).
    const struct
    {
        Vector2f ball;
        int cyclesToTurn;
    } cases[] = {{Vector2f(0.5f, 2), 151}, {Vector2f(0.5f, -2), 151}, {Vector2f(-1, 2), 1}, {Vector2f(-1, -0.5f), 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "ball last at " << c.ball);
        setUp({"", 7, ROLE_FORWARD1, PM_PLAY_ON, TI_LEFT, false, c.ball, Vector2f(0, 0), HELD_BY_US, 0, NO_OPPONENT,
               Vector2f(5, 0), nullptr});
        mBehavior = makeBehavior(mRequest, mHead);
        mBehavior->execute();
        mWorld->mSeeBall = false;
        int cycles = 0;
        do
            mBehavior->execute();
        while (++cycles < 1000 && mRequest.actionID != ActionRequest::ACTION_WALK);
        EXPECT_EQ(cycles, c.cyclesToTurn);
        // On the spot, to the side the ball was on.
        EXPECT_EQ(mRequest.walkRequest.walkParams, Vector2f(0, 0));
        EXPECT_EQ(mRequest.walkRequest.rotation, c.ball.y() > 0 ? 10.0 : -10.0);
        EXPECT_EQ(mHead.headMotionType, HeadMotionRequest::HM_AUTO_MODE);
        // Seen again: the decisions take over, and a later loss starts over.
        mWorld->mSeeBall = true;
        mBehavior->execute();
        EXPECT_NE(mRequest.walkRequest.walkParams, Vector2f(0, 0));
        mWorld->mSeeBall = false;
        mBehavior->execute();
        EXPECT_EQ(mRequest.actionID, c.cyclesToTurn == 1 ? ActionRequest::ACTION_WALK : ActionRequest::ACTION_STAND);
    }
}

TEST_F(MatchDecisionsTest, FieldPlayerWithoutAnyIdeaOfTheBallStandsWhileTheHeadSearches)
{
    for (int unum : {1, 7})
    {
        setUp({"", unum, unum == 1 ? ROLE_GOALIE : ROLE_FORWARD1, PM_PLAY_ON, TI_LEFT, false, Vector2f(5, 0),
               Vector2f(0, 0), HELD_BY_US, 0, Vector2f(4, -2), Vector2f(5, 0), nullptr});
        mWorld->mSeeBall = false;
        const Outcome unknown = outcomeOf([](BC& b) {
            b.mDecisionState.mGoaliePositioned = true;
            b.execute();
        });
        if (unum == 1)
        {
            // The goalkeeper keeps its own decision and its head on the ball.
            EXPECT_EQ(unknown.head.headMotionType, HeadMotionRequest::HM_LOOK_AT_BALL);
            EXPECT_NE(unknown.request.actionID, ActionRequest::ACTION_STAND);
            continue;
        }
        EXPECT_EQ(unknown.request.actionID, ActionRequest::ACTION_STAND);
        EXPECT_EQ(unknown.head.headMotionType, HeadMotionRequest::HM_AUTO_MODE);
        // Seen or still known from before: the decisions run.
        mWorld->mSeeBall = true;
        EXPECT_EQ(outcomeOf([](BC& b) { b.execute(); }).request.actionID, ActionRequest::ACTION_WALK);
    }
}

TEST_F(MatchDecisionsTest, RequestThatIsNotFiniteBecomesStanding)
{
    setUp({"", 7, ROLE_FORWARD1, PM_PLAY_ON, TI_LEFT, false, Vector2f(5, 0), Vector2f(0, 0), HELD_BY_US, 0,
           NO_OPPONENT, Vector2f(5, 0), nullptr});
    mBehavior = makeBehavior(mRequest, mHead);
    mWorld->getSelf()->mTorsoYawAngle = NAN;
    mBehavior->execute();
    EXPECT_TRUE(isFinite(mRequest));
    EXPECT_EQ(mRequest.actionID, ActionRequest::ACTION_STAND);
    EXPECT_EQ(mBehavior->GetActionCommand(), "");
}
