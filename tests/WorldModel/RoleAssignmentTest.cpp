#include "TestWorld.h"

#include <gtest/gtest.h>

namespace
{
class RoleAssignmentTest : public testing::Test
{
protected:
    void SetUp() override
    {
        mWorld = makeWorld();
        mWorld->getFieldInfo()->mTeamIndex = TI_LEFT;
        mWorld->mBall->mPos = Vector3f(0, 0, 0);
        // The closer count and the forwards heard, unless a case asks
        // otherwise.
        mWorld->mDistinctRoles = false;
        mWorld->mForwardsByOrder = false;
    }

    void own(int unum, float x, float y)
    {
        mWorld->getSelf()->setUnum(unum);
        mWorld->getSelf()->mPos = Vector3f(x, y, 0);
    }

    // A seen teammate at (x, y).
    Player& mate(int unum, float x, float y)
    {
        Player& p = mWorld->getTmm(unum - 1);
        p.setPos(Vector3f(x, y, 0));
        return p;
    }

    int role()
    {
        mWorld->AnalysePlayerPosition();
        return mWorld->getSelf()->roleinteam;
    }

    // Pretends the goalkeeper's report named these forwards in this cycle.
    void heardForwards(int forward1, int forward2)
    {
        mWorld->mRoleForward1 = &mWorld->getTmm(forward1 - 1);
        mWorld->mRoleForward2 = &mWorld->getTmm(forward2 - 1);
        mWorld->mHearCycles = 0;
    }

    std::unique_ptr<WorldModel> mWorld;
};
} // namespace

TEST_F(RoleAssignmentTest, WithoutAHeardChoiceTheCloserCountDecides)
{
    // Own player 4 at 3 m from the ball; eligible teammates at 1 m count,
    // numbers 1, 8 and 9 never do, however close.
    const struct { int closer; int role; } cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 6}, {5, 8}, {7, 10}};
    const int eligible[] = {2, 3, 5, 6, 7, 10, 11};
    for (const auto& c : cases)
    {
        SetUp();
        own(4, 3, 0);
        for (int i = 0; i < c.closer; ++i)
            mate(eligible[i], 1, 0);
        mate(1, 0.5f, 0);
        mate(8, 0.5f, 0);
        mate(9, 0.5f, 0);
        EXPECT_EQ(role(), c.role) << c.closer << " closer";
    }
}

TEST_F(RoleAssignmentTest, DistinctRolesGoByTheOrderFromTheBallOfThePlayersThatTakeThemSo)
{
    enum Heard
    {
        NOTHING,
        FORWARD1_ONLY, // 11 named, forward 2 the goalkeeper: 8 and 9 guard
        BOTH           // 11 and 7 named: 5 and 6 guard
    };
    // The goalkeeper 0.2 m from the ball, 11 and 5 at 0.5 m, 8 at 1 m, 10
    // at 2 m, 9 at 3 m; the own player is one of them. The numbers in
    // brackets are those ahead of it in the order of its branch.
    const struct
    {
        int unum;
        Heard heard;
        int role;
    } cases[] = {
        {9, BOTH, 7},          // (8, 10): guard 4, not guard 3 as with the closer count
        {8, BOTH, 3},          // (): centre
        {10, BOTH, 6},         // (8): guard 3
        {9, NOTHING, 6},       // (11, 8, 10): guard 3
        {8, NOTHING, 2},       // (11): forward 2
        {10, FORWARD1_ONLY, 3} // (5): centre
    };
    const struct
    {
        int unum;
        float x;
    } players[] = {{1, 0.2f}, {11, 0.5f}, {5, 0.5f}, {8, 1}, {10, 2}, {9, 3}};
    for (const auto& c : cases)
    {
        SetUp();
        mWorld->mDistinctRoles = true;
        for (const auto& p : players)
        {
            if (p.unum == c.unum)
                own(p.unum, p.x, 0);
            else
                mate(p.unum, p.x, 0);
        }
        if (c.heard != NOTHING)
            heardForwards(11, c.heard == BOTH ? 7 : 1);
        EXPECT_EQ(role(), c.role) << "number " << c.unum << ", heard " << c.heard;
    }
}

TEST_F(RoleAssignmentTest, ForwardsByOrderLeaveTheForwardsHeardAside)
{
    mWorld->mForwardsByOrder = true;
    own(7, 0.2f, 0); // nearest to the ball
    mate(11, 1, 0);
    heardForwards(11, 7);
    EXPECT_EQ(role(), 1);
    own(11, 1, 0);
    mate(7, 0.2f, 0);
    heardForwards(11, 7);
    EXPECT_EQ(role(), 2);
    own(5, 0.1f, 0); // a guard number guards
    heardForwards(11, 7);
    EXPECT_EQ(role(), 4);
}

TEST_F(RoleAssignmentTest, GuardsDependOnTheBranch)
{
    own(5, 3, 0);
    EXPECT_EQ(role(), 4); // no heard choice: 5 and 6 guard
    heardForwards(2, 1);  // only forward 1 named: 8 and 9 guard
    own(8, 3, 0);
    EXPECT_EQ(role(), 4);
    heardForwards(2, 1);
    own(5, 3, 0);
    EXPECT_EQ(role(), 2); // 5 is no guard here; nearest with forward 1 named elsewhere
}

TEST_F(RoleAssignmentTest, NamedForwardsTakeTheirRoles)
{
    own(7, 0.2f, 0); // nearest to the ball
    heardForwards(11, 7);
    EXPECT_EQ(role(), 2); // named forward 2 even though nearest
    heardForwards(7, 3);
    EXPECT_EQ(role(), 1);
    heardForwards(10, 3);
    EXPECT_EQ(role(), 3); // both forwards named elsewhere: centre
    // After five cycles without a fresh report the closer count rules again.
    for (int i = 0; i < 4; ++i)
        role();
    EXPECT_EQ(role(), 1);
}

TEST_F(RoleAssignmentTest, GoalkeeperChoosesTheForwards)
{
    own(1, -14, 0);
    EXPECT_EQ(role(), 0);
    EXPECT_EQ(mWorld->mRoleForward1, mWorld->getSelf()); // nobody else valid
    EXPECT_EQ(mWorld->mRoleForward2, mWorld->getSelf());

    mWorld->mBall->mPos = Vector3f(2, 0, 0);
    mate(3, 1.5f, 0);  // behind the ball towards the opponent goal: cheapest
    mate(8, 1.6f, 0);  // never a forward
    mate(4, -1, 0.2f); // next to the cover point 2 m towards the own goal
    EXPECT_EQ(role(), 0);
    EXPECT_EQ(mWorld->mRoleForward1->GetUnum(), 3);
    EXPECT_EQ(mWorld->mRoleForward2->GetUnum(), 4);
}

TEST_F(RoleAssignmentTest, OpponentJudgementsNeedElevenValues)
{
    Player& opp = mWorld->getOpp(2);
    opp.setPos(Vector3f(-8.1f, 0, 0));
    mWorld->mOppTeamNearestToBall = &opp;
    own(4, -10, 0);
    mWorld->mBall->mPos = Vector3f(-8, 0, 0);
    for (int i = 0; i < 10; ++i)
        mWorld->updatedBetweenBallandOpp();
    EXPECT_FALSE(mWorld->Oppreadyforshoot());
    mWorld->updatedBetweenBallandOpp();
    EXPECT_TRUE(mWorld->Oppreadyforshoot());
    EXPECT_FALSE(mWorld->Oppshooting());

    // The ball leaves the opponent: mean ~0.145, newest 0.6.
    mWorld->mBall->mPos = Vector3f(-8, 0.6f, 0);
    opp.setPos(Vector3f(-8, 0, 0));
    while (mWorld->mBallOppDistances.size() > 10)
        mWorld->mBallOppDistances.pop_front();
    mWorld->updatedBetweenBallandOpp();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(mWorld->Oppshooting());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("oppshooting"), std::string::npos);
    EXPECT_FALSE(mWorld->Oppreadyforshoot());

    for (int i = 0; i < 30; ++i)
        mWorld->updatedBetweenBallandOpp();
    EXPECT_EQ(mWorld->mBallOppDistances.size(), 20u);
}

TEST_F(RoleAssignmentTest, NoChosenForwardCountsAsNoneNamed)
{
    // A player the server has not numbered yet (0) is no missing forward.
    const struct { bool forward1; int unum; int role; } cases[] = {{false, 4, 1}, {false, 0, 1}, {true, 7, 3}, {true, 0, 3}};
    for (const auto& c : cases)
    {
        SetUp();
        own(c.unum, 0.2f, 0); // nearest to the ball
        heardForwards(11, 3);
        if (!c.forward1)
            mWorld->mRoleForward1 = nullptr;
        mWorld->mRoleForward2 = nullptr;
        EXPECT_EQ(role(), c.role) << "forward 1 named: " << c.forward1 << ", own number " << c.unum;
    }
}

TEST_F(RoleAssignmentTest, AnOpponentGoneSinceIsNeverNearestToTheBall)
{
    // The own player is more than 1000 m from the ball, farther than the mark
    // the opponent search starts from.
    own(4, 2000, 0);
    Player& opp = mWorld->getOpp(2);
    opp.setPos(Vector3f(1, 0, 0));
    role();
    EXPECT_EQ(mWorld->getPlayerNearestToBall(), &opp);
    opp.setIsValid(false);
    role();
    EXPECT_EQ(mWorld->getOppTeamNearestToBall(), &opp); // kept, for the judgements
    EXPECT_EQ(mWorld->getPlayerNearestToBall(), mWorld->getSelf());
}
