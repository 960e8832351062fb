/*
 * Runs the robot's behaviour one cycle at a time and checks the request it leaves behind. A test
 * places the ball and the left foot in local coordinates, calls execute(), then reads the action
 * and walk values from the shared records. The records and the alignment phase outlive a cycle, so
 * the order of calls within a test matters.
 */
#include "BehaviorControl/BehaviorTestSupport.h"
#include "BehaviorControl/NaoBehaviorControl.h"
#include <gtest/gtest.h>

namespace
{
class NaoBehaviorControlTest : public ::testing::Test
{
protected:
    void ballAt(const Vector3f& local) { records.world().getBall()->SetBallLocalPos(local); }
    void leftFootAt(const Vector3f& local) { records.world().getSelf()->GetLeftFootLocalPosition() = local; }

    BehaviorRecords records;
    // Built from records, so it must stay declared after it: members are initialised in order of
    // declaration.
    NaoBehaviorControl behavior{records.handler, records.interfaces()};
};
} // namespace

TEST_F(NaoBehaviorControlTest, WalksTowardsAFarBall)
{
    struct Case
    {
        Vector3f ball;
        float forward, sideways;
        double rotation;
        const char* what;
    };
    // A ball to the left (positive y) gives a negative sideways value in the request, so the two
    // run opposite ways. At 0.6 m the forward step is still under the 0.12 limit that the ball at
    // 3 m reaches.
    const Case cases[] = {
        {Vector3f(0.6f, 0, 0), 0.108f, 0, 0, "0.6 m ahead"},
        {Vector3f(3, 0, 0), 0.12f, 0, 0, "far ahead: forward limit"},
        {Vector3f(0, 1, 0), 0, -0.01f, 10, "to the left: turns almost on the spot"},
        {Vector3f(-1, 0, 0), 0, 0, 10, "behind: no step, turn at the limit"},
        {Vector3f(1, 0.5f, 0), 0.12f, -0.04f, 5, "26.6 degrees left: near limits"},
    };
    for (const Case& c : cases)
    {
        ballAt(c.ball);
        behavior.execute();
        EXPECT_EQ(records.request.actionID, ActionRequest::ACTION_WALK) << c.what;
        EXPECT_NEAR(records.request.walkRequest.walkParams.x(), c.forward, 1e-5f) << c.what;
        EXPECT_NEAR(records.request.walkRequest.walkParams.y(), c.sideways, 1e-5f) << c.what;
        // Only the size of the turn is compared; its direction is left open.
        EXPECT_NEAR(gAbs(records.request.walkRequest.rotation), c.rotation, 1e-4) << c.what;
    }
}

TEST_F(NaoBehaviorControlTest, LinesUpInTwoStepsAndKicksAfterEach)
{
    // The ball 1 cm ahead of the left foot: aligned in x, a kick at once.
    ballAt(Vector3f(0.3f, 0.05f, 0));
    leftFootAt(Vector3f(0.29f, 0.02f, -0.35f));
    behavior.execute();
    EXPECT_EQ(records.request.actionID, ActionRequest::ACTION_KICK);
    EXPECT_EQ(records.request.walkRequest.walkParams, Vector2f(0, 0));
    EXPECT_EQ(behavior.alignmentPhase(), 1);

    // Now along y: 3 cm off, a sideways step of at most 5 mm, no kick yet.
    records.request.actionID = ActionRequest::ACTION_WALK;
    // Stale values on purpose: the next cycle must replace (0.03, -0.02) by (0, -0.005), and the
    // earlier kick must not pass for a new one.
    records.request.walkRequest.walkParams = Vector2f(0.03f, -0.02f);
    behavior.execute();
    EXPECT_EQ(records.request.actionID, ActionRequest::ACTION_WALK);
    EXPECT_EQ(records.request.walkRequest.walkParams, Vector2f(0, -0.005f));
    EXPECT_EQ(behavior.alignmentPhase(), 1);

    // 0.05 - 0.045 leaves 5 mm in y, near enough to kick, and the phase returns to 0.
    leftFootAt(Vector3f(0.29f, 0.045f, -0.35f));
    behavior.execute();
    EXPECT_EQ(records.request.actionID, ActionRequest::ACTION_KICK);
    EXPECT_EQ(behavior.alignmentPhase(), 0);
}

TEST_F(NaoBehaviorControlTest, FallenRobotGetsUpEvenAfterRequestingAKick)
{
    ballAt(Vector3f(0.3f, 0, 0));
    leftFootAt(Vector3f(0.29f, 0, -0.35f));
    // The request holds one action, so the get-up replaces the kick there; the phase alone still
    // shows that the kick was chosen.
    records.world().getSelf()->mTorsoPitchAngle = 80.0f;
    behavior.execute();
    EXPECT_EQ(records.request.actionID, ActionRequest::ACTION_GETUP);
    EXPECT_EQ(behavior.alignmentPhase(), 1) << "the kick was requested first";
}

TEST_F(NaoBehaviorControlTest, ReportsTheBehaviourVariant)
{
    TestServer& peer = connectedDebuggerPeer();
    ballAt(Vector3f(2, 0, 0));
    behavior.execute();
    EXPECT_FALSE(StaticModule<AdvancedAgent>::getInstance().mSendInfo);
    std::string message;
    ASSERT_TRUE(peer.receiveFrame(message, 2000));
    EXPECT_NE(message.find("<chm>"), std::string::npos) << message;
    EXPECT_NE(message.find("<wp></wp></ad></r>"), std::string::npos) << message;
}
