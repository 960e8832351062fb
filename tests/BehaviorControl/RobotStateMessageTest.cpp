/*
 * Checks the text that RobotStateMessage::Build writes in its debugging, agent and behaviour
 * variants. The fixture fills a world with values that tell their sources apart, and the tests
 * compare whole messages or look for pieces of them. The walk request and the path can be left
 * out, and a missing path reads differently from an empty one.
 */
#include "BehaviorControl/RobotStateMessage.h"
#include "WorldModel/TestWorld.h"
#include <gtest/gtest.h>

namespace
{
void placeLimbs(Player& player, const Vector3f& at)
{
    // The head sits 0.2 m above the body position, so the height in a message shows which of the
    // two was written.
    player.mGlobalLimbs.mHead = at + Vector3f(0, 0, 0.2f);
    player.mGlobalLimbs.mLeftArm = at + Vector3f(0, 0.1f, 0.05f);
    player.mGlobalLimbs.mRightArm = at + Vector3f(0, -0.1f, 0.05f);
    player.mGlobalLimbs.mLeftFoot = at + Vector3f(0, 0.05f, -0.35f);
    player.mGlobalLimbs.mRightFoot = at + Vector3f(0, -0.05f, -0.35f);
}

class RobotStateMessageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        world = makeWorld();
        Self& self = *world->getSelf();
        self.CurrentCycle = 17;
        // Yaw and pitch differ, so the dir value tells which angle a variant reports.
        self.mTorsoYawAngle = 12.5f;
        self.mTorsoPitchAngle = -3.25f;
        self.setUnum(3);
        self.mPos = Vector3f(-2, 1, 0.35f);
        placeLimbs(self, self.mPos);
        world->getBall()->mPos = Vector3f(0, 0, 0.04f);
        walk.walkParams = Vector2f(0.1f, 0);
        walk.rotation = 3.2;
    }

    // Kept out of SetUp because one test needs a message without player entries. The opponent has
    // number 9 at index 0, so the number written cannot come from its index.
    void addPlayers()
    {
        Player& mate = world->getTmm(4);
        mate.setIsValid(true);
        mate.setUnum(5);
        mate.mPos = Vector3f(1, 2, 0.3f);
        placeLimbs(mate, mate.mPos);
        Player& opponent = world->getOpp(0);
        opponent.setIsValid(true);
        opponent.setUnum(9);
        opponent.mPos = Vector3f(4, -1.5f, 0.3f);
        placeLimbs(opponent, opponent.mPos);
    }

    std::unique_ptr<WorldModel> world;
    WalkRequest walk;
};

// The robot's own h entry is its body position, not its head. The limbs follow from placeLimbs:
// the feet come out at 0.35 - 0.35 = 0.
const char* const OWN_BODY = "<t>Vorant3D</t><u>3</u><h>-2 1 0.35</h><lla>-2 1.1 0.4</lla><rla>-2 0.9 0.4</rla>"
                             "<lf>-2 1.05 0</lf><rf>-2 0.95 0</rf>";
} // namespace

TEST_F(RobotStateMessageTest, DebuggingVariantWithNoOtherPlayer)
{
    // Comparing the whole text also fixes the order of the elements. Without a path there is no wp
    // element at all.
    EXPECT_EQ(RobotStateMessage::Build(RobotStateMessage::RSM_DEBUGGING, *world, &walk),
              std::string("<r><c>17</c><rp><dir>12.5</dir><pos>") + OWN_BODY
                  + "</pos></rp><av><o><role>ball</role><id>1</id><pos>0 0 0.04</pos></o></av>"
                    "<ad><x>0.1</x><y>0</y><r>3.2</r></ad></r>");
    const std::vector<Vector2f> path = {Vector2f(4, 0), Vector2f(-2, 1)};
    const std::string withPath = RobotStateMessage::Build(RobotStateMessage::RSM_DEBUGGING, *world, &walk, &path);
    EXPECT_NE(withPath.find("<r>3.2</r><wp><pos>4 0</pos><pos>-2 1</pos></wp></ad></r>"), std::string::npos)
        << withPath;
}

TEST_F(RobotStateMessageTest, AgentVariantReportsPitchAndPlayersOnly)
{
    addPlayers();
    // The world still holds a ball, but this variant leaves it out, and there is no ad part
    // either.
    EXPECT_EQ(RobotStateMessage::Build(RobotStateMessage::RSM_AGENT, *world),
              std::string("<r><c>17</c><rp><dir>-3.25</dir><pos>") + OWN_BODY
                  + "</pos></rp><av>"
                    "<p><t>Vorant3D</t><u>5</u><h>1 2 0.3</h><lla>1 2.1 0.35</lla><rla>1 1.9 0.35</rla>"
                    "<lf>1 2.05 -0.05</lf><rf>1 1.95 -0.05</rf></p>"
                    "<p><t>Oponent</t><u>9</u><h>4 -1.5 0.3</h><lla>4 -1.4 0.35</lla><rla>4 -1.6 0.35</rla>"
                    "<lf>4 -1.45 -0.05</lf><rf>4 -1.55 -0.05</rf></p>"
                    "</av></r>");
}

TEST_F(RobotStateMessageTest, BehaviorVariantReportsHeadsHullsAndAnEmptyPath)
{
    addPlayers();
    world->getConvexHullManager().AddArea({Vector3f(1, 1, 0), Vector3f(2, 1, 0), Vector3f(1.5f, 2, 0)});
    world->getConvexHullManager().CauculateOutPut();
    // An empty list is not the same as no list: it gives an empty wp element.
    const std::vector<Vector2f> noPath;
    const std::string message = RobotStateMessage::Build(RobotStateMessage::RSM_BEHAVIOR, *world, &walk, &noPath);
    EXPECT_NE(message.find("<dir>12.5</dir>"), std::string::npos);
    EXPECT_NE(message.find("<u>5</u><h>1 2 0.5</h>"), std::string::npos) << "head position of others";
    EXPECT_NE(message.find("<pos><t>Vorant3D</t><u>3</u><h>-2 1 0.35</h>"), std::string::npos) << "own position";
    EXPECT_NE(message.find("</o><chm><ch><pos>1 1 0</pos><pos>2 1 0</pos><pos>1.5 2 0</pos></ch></chm></av>"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("<r>3.2</r><wp></wp></ad></r>"), std::string::npos) << message;
}

TEST_F(RobotStateMessageTest, NumbersHaveSixSignificantDigits)
{
    // Six digits count from the first non-zero one: 123.456789 becomes 123.457, while 1234567 has
    // seven before the point and turns to exponent form, rounded.
    world->getSelf()->mTorsoYawAngle = 123.456789f;
    world->getBall()->mPos = Vector3f(1234567.0f, -0.000012345f, 0);
    const std::string message = RobotStateMessage::Build(RobotStateMessage::RSM_DEBUGGING, *world, &walk);
    EXPECT_NE(message.find("<dir>123.457</dir>"), std::string::npos) << message;
    EXPECT_NE(message.find("<pos>1.23457e+06 -1.2345e-05 0</pos>"), std::string::npos) << message;
}
