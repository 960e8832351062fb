/*
 * Gives the own player its role and judges from recent distances whether an opponent is shooting
 * or about to. AnalysePlayerPosition lets ChooseRole decide from the uniform number, the forwards
 * in mRoleForward1 and mRoleForward2, and how many teammates are nearer to the ball. Player 1
 * instead picks those two forwards, the first by path cost and the second by distance to a
 * covering spot. Separately, updatedBetweenBallandOpp fills a window of ball-to-opponent
 * distances, which Oppshooting and Oppreadyforshoot judge once it holds at least 11 values.
 */
#include "WorldModel/WorldModel.h"

#include "RobotModel/Geometry.h"
#include "Utilities/Logger.h"
#include <cmath>
#include <iostream>

namespace
{
// Indexed by role + 1, so that role -1 gives "unknow", 0 "golie" and 10 "guard7"; a new role needs
// its word at the matching place.
const char* const ROLE_WORDS[] = {"unknow", "golie",  "forward1", "forward2", "center", "guard1",
                                  "guard2", "guard3", "guard4",   "guard5",   "guard6", "guard7"};
// Stands for a forward nobody was chosen as; matches no uniform number,
// not even the 0 of a player the server has not numbered yet.
const int NO_PLAYER = -1;

int unumOf(const Player* player)
{
    return player != nullptr ? player->GetUnum() : NO_PLAYER;
}
} // namespace

void WorldModel::AnalysePlayerPosition()
{
    UpdateNearestToBall();
    const RoleChoice choice = ChooseRole();
    mSelf->roleinteam = choice.role;
    // A forward named in the heard report is logged without the blank.
    Logger()["ActionLog"] << (choice.named ? "mSelf.roleinteam:" : "mSelf.roleinteam: ")
                          << ROLE_WORDS[choice.role + 1] << std::endl;
}

// The tests run in order of precedence: player 1, the two fixed guard numbers, the named forwards,
// and last the rank by distance to the ball. A forward named with a guard number therefore still
// becomes a guard.
WorldModel::RoleChoice WorldModel::ChooseRole()
{
    // Which forwards the last heard report named: none (or it is stale),
    // only forward 1 (forward 2 is the goalkeeper), or both.
    enum Branch
    {
        B_NONE_HEARD,
        B_FORWARD1_HEARD,
        B_BOTH_HEARD
    };
    // Roles for 0, 1 and 2 eligible teammates nearer to the ball, per branch.
    static const int NEAREST_ROLES[3][3] = {{1, 2, 3}, {2, 2, 3}, {3, 3, 3}};
    // With distinct roles: the roles in order from the ball, per branch,
    // one for each player that takes its role that way (8, 7 and 6 of
    // them; more only when a named forward is a guard number too). Beside
    // the own player at most seven teammates are in that order.
    static const int DISTINCT_ROLES[3][8] = {
        {1, 2, 3, 6, 7, 8, 9, 10}, {2, 3, 6, 7, 8, 9, 10, -1}, {3, 6, 7, 8, 9, 10, -1, -1}};

    LogStream& log = Logger()["ActionLog"];
    const int forward1 = unumOf(mRoleForward1);
    const int forward2 = unumOf(mRoleForward2);
    log << "mHearCycles:" << mHearCycles << "      mRoleForward1: " << forward1 << std::endl;
    Branch branch = B_BOTH_HEARD;
    // RoleAssignment_forward1, run by player 1, leaves him as forward 1 when no teammate is
    // cheaper, so number 1 counts as nobody named. The other two branches add one to mHearCycles
    // per call, which makes a report stale once the count reaches 5.
    if (mForwardsByOrder || mHearCycles >= 5 || forward1 == 1 || forward1 == NO_PLAYER)
    {
        branch = B_NONE_HEARD;
        log << "ROLEASSIGN1111111" << std::endl;
    }
    else if (forward2 == 1)
    {
        branch = B_FORWARD1_HEARD;
        log << "ROLEASSIGN2222222" << std::endl;
        ++mHearCycles;
    }
    else
    {
        log << "ROLEASSIGN333333" << std::endl;
        ++mHearCycles;
    }

    const int unum = mSelf->GetUnum();
    if (unum == 1)
    {
        // Forward 1 has to be chosen first, because RoleAssignment_forward2 passes over the
        // teammate found there.
        RoleAssignment_forward1();
        RoleAssignment_forward2();
        return {0, false};
    }
    // The fixed guards are numbers 8 and 9 when only forward 1 is named, otherwise 5 and 6. They
    // take roles 4 and 5 and return before any ranking by distance.
    const int firstGuard = branch == B_FORWARD1_HEARD ? 8 : 5;
    if (unum == firstGuard || unum == firstGuard + 1)
    {
        IsCanHitout();
        return {unum == firstGuard ? 4 : 5, false};
    }
    if (branch != B_NONE_HEARD && unum == forward1)
        return {1, true};
    if (branch == B_BOTH_HEARD && unum == forward2)
        return {2, true};
    if (mDistinctRoles)
    {
        // The rank is the column in the table: with only forward 1 named and one eligible teammate
        // nearer to the ball, row 1 and rank 1 give role 3.
        const int rank = RolePlayersCloserToBall(firstGuard, branch == B_NONE_HEARD ? NO_PLAYER : forward1,
                                                 branch == B_BOTH_HEARD ? forward2 : NO_PLAYER);
        return {DISTINCT_ROLES[branch][rank], false};
    }
    const int* nearest = NEAREST_ROLES[branch];
    const int k = mTeammatesCloserToBall;
    if (k < 3)
        return {nearest[k], false};
    // Three to seven nearer teammates give roles 6 to 10, leaving 4 and 5 to the fixed guards;
    // more than seven give -1, the unknown role.
    return {k <= 7 ? 6 + (k - 3) : -1, false};
}

// Counts the teammates that compete for the same ranked roles, so the goalkeeper, both guards and
// the named forwards are left out. NO_PLAYER as a forward leaves nobody out. A teammate exactly as
// near as the own player does not count.
int WorldModel::RolePlayersCloserToBall(int firstGuard, int forward1, int forward2) const
{
    const float own = PlanarDistance(mSelf->mPos, mBall->mPos);
    int closer = 0;
    for (const auto& mate : mTmm)
    {
        const int unum = mate->GetUnum();
        if (IsOtherValidTeammate(*mate) && unum != 1 && unum != firstGuard && unum != firstGuard + 1
            && unum != forward1 && unum != forward2 && PlanarDistance(mate->mPos, mBall->mPos) < own)
            ++closer;
    }
    return closer;
}

float WorldModel::PathCost(Player& player)
{
    const Vector2f ball = mBall->mPos.xy();
    const Vector2f toBall = ball - player.mPos.xy();
    const float d = toBall.Length();
    const float a = gAbs(gNormalizeDeg((mFieldInfo->mOppGoalCenter.xy() - ball).GetAngleDeg() - toBall.GetAngleDeg()));
    const float c = gCos(gDegToRad(a));
    const float cost = 0.6f * d - 0.4f * c;
    Logger()["ActionLog"] << "disttoball: " << d << "   1:" << 0.6f * d << "  angletodest: " << a
                          << "     cos:" << c << "   2:" << 0.4f * c << "pathcost :" << cost << std::endl;
    return cost;
}

// The own player is told apart by uniform number, not by object, so an entry in mTmm with the own
// number is skipped too.
bool WorldModel::IsOtherValidTeammate(const Player& mate) const
{
    return mate.isValid() && mate.GetUnum() != mSelf->GetUnum();
}

// Starts from the own player and replaces him only on a strictly lower cost, so mRoleForward1 is
// never left null and a tie keeps the earlier choice. Numbers 8 and 9 are not considered.
void WorldModel::RoleAssignment_forward1()
{
    LogStream& log = Logger()["ActionLog"];
    log << "forward1--self:" << std::endl;
    float best = PathCost(*mSelf);
    mRoleForward1 = mSelf.get();
    for (auto& mate : mTmm)
    {
        if (!IsOtherValidTeammate(*mate) || mate->GetUnum() == 8 || mate->GetUnum() == 9)
            continue;
        log << "forward1--player:" << mate->GetUnum() << std::endl;
        const float cost = PathCost(*mate);
        if (cost < best)
        {
            best = cost;
            mRoleForward1 = mate.get();
        }
    }
}

void WorldModel::RoleAssignment_forward2()
{
    const Vector2f ball = mBall->mPos.xy();
    const Vector2f toOwnGoal = mFieldInfo->mOurGoalCenter.xy() - ball;
    // The covering spot lies 2 m from the ball towards the own goal, or two thirds of the way when
    // the goal is nearer than 2 m, so that it never falls behind the goal centre. With the goal
    // 1.5 m away it is 1 m from the ball.
    const float r = toOwnGoal.Length() < 2.0f ? 2.0f * toOwnGoal.Length() / 3.0f : 2.0f;
    const Vector3f cover = Vector3f(ball.x(), ball.y(), 0.0f) + GetVectorFromLengthAndAngle(r, toOwnGoal.GetAngleRad());
    float best = PlanarDistance(cover, mSelf->mPos);
    mRoleForward2 = mSelf.get();
    for (auto& mate : mTmm)
    {
        if (!IsOtherValidTeammate(*mate) || mate->GetUnum() == 8 || mate->GetUnum() == 9
            || mate.get() == mRoleForward1)
            continue;
        const float d = PlanarDistance(cover, mate->mPos);
        if (d < best)
        {
            best = d;
            mRoleForward2 = mate.get();
        }
    }
}

void WorldModel::IsCanHitout()
{
    LogStream& log = Logger()["ActionLog"];
    log << "forward1--self:" << std::endl;
    const float own = PathCost(*mSelf);
    log << "self_pathcost:" << own << std::endl;
    float others = 1000.0f;
    for (auto& mate : mTmm)
        if (IsOtherValidTeammate(*mate))
            others = gMin(others, PathCost(*mate));
    // True when the cheapest teammate's cost is within 0.1 of the own, on either side: own 1.00
    // against 1.05 passes, against 1.20 it does not. Without a valid teammate, `others` keeps its
    // large start value and the result is false.
    mCanHitout = own - 0.1f < others && others < own + 0.1f;
}

// Keeps the newest 20 distances, oldest first. Without a nearest opponent nothing is added or
// dropped, so neighbouring entries need not come from successive calls.
void WorldModel::updatedBetweenBallandOpp()
{
    if (mOppTeamNearestToBall == nullptr)
        return;
    Logger()["ActionLog"] << "OOOOOOOOOOOOOOOOOOOOOOOOppupdate" << std::endl;
    mBallOppDistances.push_back(PlanarDistance(mOppTeamNearestToBall->mPos, mBall->mPos));
    if (mBallOppDistances.size() > 20)
        mBallOppDistances.pop_front();
}

// Needs a window that is not empty, since it divides by its size; both callers return earlier when
// there are fewer than 11 values.
double WorldModel::BallOppDistanceMean() const
{
    double sum = 0.0;
    for (double d : mBallOppDistances)
        sum += d;
    return sum / mBallOppDistances.size();
}

bool WorldModel::Oppshooting()
{
    const Player* opp = mOppTeamNearestToBall;
    if (opp == nullptr || opp->GetState() == PS_FALLEN)
        return false;
    LogStream& log = Logger()["ActionLog"];
    log << "Oppshooting judging" << std::endl;
    if (mBallOppDistances.size() < 11)
        return false;
    // The newest distance is part of the mean it is compared with. After 19 values of 0.2, a new
    // 0.6 gives a mean of 0.22 and a jump of 0.38, above the limit of 0.28. The absolute value
    // lets a sudden approach count as well as a sudden separation.
    const double jump = std::fabs(BallOppDistanceMean() - mBallOppDistances.back());
    const float ballX = mBall->mPos.x();
    if (ballX < -7.5f && jump > 0.28 && gAbs(ballX) < gAbs(mSelf->mPos.x()))
    {
        std::cerr << "!!!!!!!!!!!!!!!!!!!!!oppshooting!!!!!!!!!!!!!!!!!!!!!!" << std::endl << jump << std::endl;
        return true;
    }
    log << "!!!!!!!!!!!!!!!!!!!!!!!!!!oppNOTshooting!!!!!!!!!!!!!!!!!!!!" << std::endl;
    return false;
}

bool WorldModel::Oppreadyforshoot()
{
    LogStream& log = Logger()["ActionLog"];
    log << "Oppreadyforshoot judging" << std::endl;
    if (mBallOppDistances.size() < 11)
        return false;
    const double mean = BallOppDistanceMean();
    double squares = 0.0;
    for (double d : mBallOppDistances)
        squares += (d - mean) * (d - mean);
    const double sd = std::sqrt(squares / mBallOppDistances.size());
    // The opponent must be close on average and also steady: distances alternating between 0.1 and
    // 0.2 have mean 0.15 and deviation 0.05 and pass, while 0.0 and 0.3 have the same mean but
    // deviation 0.15 and fail.
    if (std::fabs(mean) <= 0.2 && sd < 0.08)
    {
        log << "!!!!!!!!!!!!!!!!!!!!!oppreadyforshoot!!!!!!!!!!!!!!!!!!!!!!" << std::endl;
        return true;
    }
    log << "!!!!!!!!!!!!!!!!!!!!!!!!!!oppNOTreadyforshoot!!!!!!!!!!!!!!!!!!!!" << std::endl;
    return false;
}
