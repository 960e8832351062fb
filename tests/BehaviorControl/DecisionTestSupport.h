#ifndef TESTS_BEHAVIORCONTROL_DECISIONTESTSUPPORT_H
#define TESTS_BEHAVIORCONTROL_DECISIONTESTSUPPORT_H

#include "BehaviorControl/TeamRole.h"
#include "SkillTestSupport.h"

#include <functional>
#include <sstream>
#include <string>

typedef std::function<void(Vorant3DBehaviorControl&)> Skill;

// A match situation on the 30 x 20 field: the own player (named after its
// team, upright, localised, left side, play-on) and the players nearest to
// the ball, set directly as the world model would have found them.
class DecisionTest : public SkillTest
{
protected:
    DecisionTest()
    {
        mWorld->getSelf()->setName(TEAM);
        mWorld->getSelf()->setUnum(7);
        mWorld->getSelf()->roleinteam = ROLE_FORWARD1;
        mWorld->getFieldInfo()->mPlayMode = PM_PLAY_ON;
        mWorld->getFieldInfo()->mTeamIndex = TI_LEFT;
        mWorld->mOurTeamNearestToBall = mWorld->getSelf();
        mWorld->mPlayerNearestToBall = mWorld->getSelf();
    }

    Player& teammate(int unum, const Vector2f& pos)
    {
        Player& mate = mWorld->getTmm(unum - 1);
        mate.setName(TEAM);
        mate.setPos(Vector3f(pos.x(), pos.y(), 0.4f));
        return mate;
    }

    Player& opponent(int unum, const Vector2f& pos)
    {
        Player& opp = mWorld->getOpp(unum - 1);
        opp.setName("Rival");
        opp.setPos(Vector3f(pos.x(), pos.y(), 0.4f));
        return opp;
    }

    // A fresh world of TEAM in which the own player, number `unum`, knows
    // its pose, in `mode` on `side`.
    void joinGame(int unum, TPlayMode mode, TTeamIndex side)
    {
        mWorld = makeWorld(TEAM);
        setPoseKnown(*mWorld, true);
        mWorld->getSelf()->setName(TEAM);
        mWorld->getSelf()->setUnum(unum);
        mWorld->getFieldInfo()->mPlayMode = mode;
        mWorld->getFieldInfo()->mTeamIndex = side;
    }

    // Own torso at `own`, facing 3 degrees to the left of `point`: a walk
    // towards `point` then turns by a distinct small angle, so that walks
    // to other points show.
    void standFacing(const Vector2f& own, const Vector2f& point)
    {
        placeSelf(own.x(), own.y(), (point - own).GetAngleDeg() + 3.0f);
    }

    struct Outcome
    {
        ActionRequest request;
        HeadMotionRequest head;
    };

    // What a fresh behaviour requests from `skill` on the current world.
    Outcome outcomeOf(const Skill& skill)
    {
        Outcome outcome;
        auto behavior = makeBehavior(outcome.request, outcome.head);
        skill(*behavior);
        return outcome;
    }

    static void expectSameRequest(const ActionRequest& actual, const ActionRequest& expected, const char* what)
    {
        SCOPED_TRACE(what);
        expectSameWalk(actual, expected);
        EXPECT_EQ(actual.kickType, expected.kickType);
        EXPECT_FLOAT_EQ(actual.kickDirection, expected.kickDirection);
        EXPECT_EQ(actual.specialActionRequest.specialActionID, expected.specialActionRequest.specialActionID);
    }

    static constexpr const char* TEAM = "Vorant3D";
};

// How many lines of `output` are `line`.
inline int countLines(const std::string& output, const std::string& line)
{
    std::istringstream lines(output);
    std::string read;
    int count = 0;
    while (std::getline(lines, read))
        count += read == line;
    return count;
}

#endif
