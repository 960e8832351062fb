/*
 * Runs NaoHeadControl one cycle at a time against a test world and checks the head angles it
 * requests. The fixture owns the records and the world that the control works on; cycle() puts in
 * the ball and the mode, executes the control, and leaves the result in mHead. State such as the
 * auto mode, the scan side and the planned path lives in the control and carries over between
 * cycles, so the order and number of calls within a test matter.
 */
#include "HeadControl/NaoHeadControl.h"
#include "WorldModel/TestWorld.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace
{
const int HEAD_PITCH_ID = 2;
const int NECK_YAW_ID = 3;

class NaoHeadControlTest : public testing::Test
{
protected:
    NaoHeadControlTest()
        : mWorld(makeWorld()),
          mControl(mHandler, HeadControlInterfaces(mActionRequest, mActionInfo, mMode, false, mHead), *mWorld)
    {
        // The joints belong to the shared Nao instance, so angles left by an earlier test have to
        // be cleared here.
        setHeadJoints(0, 0);
        mWorld->mCanLocalize = true;
    }

    // Takes degrees, while the links store radians.
    void setHeadJoints(float tiltDeg, float panDeg)
    {
        Nao& nao = StaticModule<Nao>::getInstance();
        nao.GetLink()[HEAD_PITCH_ID].q = gDegToRad(tiltDeg);
        nao.GetLink()[NECK_YAW_ID].q = gDegToRad(panDeg);
    }

    // One cycle of the head control with the ball seen (or not) at (theta, phi).
    void cycle(int type, bool ballSeen, float theta = 10, float phi = -5)
    {
        // Each call stands for a new cycle. With the joints at 0 the default ball leads to pan 10
        // and tilt -5.
        ++mWorld->getSelf()->CurrentCycle;
        mWorld->mSeeBall = ballSeen;
        mWorld->getBall()->SetBallTheta(theta);
        mWorld->getBall()->SetBallPhi(phi);
        mHead.headMotionType = type;
        mControl.execute();
    }

    // The posts are fixed at theta 10 and 30, so the goal centre lies at 20, and the ball is at 20
    // as well. The tests vary the distances; -1000 stands for an object that is not seen.
    void seePosts(VisionObject post1, VisionObject post2, double distance1, double distance2, double ballDistance)
    {
        setSense(post1, distance1, 10, -10);
        setSense(post2, distance2, 30, -10);
        setSense(B, ballDistance, 20, -30);
    }

    void setSense(VisionObject object, double distance, double theta, double phi)
    {
        VisionSense& sense = mWorld->getVisionSense(object);
        sense.distance = distance;
        sense.theta = theta;
        sense.phi = phi;
    }

    std::unique_ptr<WorldModel> mWorld;
    ModuleHandler mHandler;
    ActionRequest mActionRequest;
    ActionInfo mActionInfo;
    HeadControlMode mMode;
    HeadMotionRequest mHead;
    // Declared last because its constructor takes the members above, and members are built in
    // declaration order.
    NaoHeadControl mControl;
};
} // namespace

TEST_F(NaoHeadControlTest, SearchScansRightFirstThenLeftThroughTheScanPoints)
{
    // (frame, tilt, pan) of the scan points, right side first.
    const struct
    {
        int frame;
        float tilt, pan;
    } points[] = {{2, -45, 0}, {5, -45, 0}, {8, -45, -60}, {14, -45, -120}, {20, 0, -120}, {26, 0, -60}, {29, 0, 0}, {31, -45, 0}};
    std::vector<float> pans, tilts;
    // Two complete scans of 31 frames each. Frames count from 1 and the vectors from 0, hence the
    // - 1 below.
    for (int frame = 1; frame <= 62; ++frame)
    {
        cycle(HeadMotionRequest::HM_AUTO_MODE, false);
        pans.push_back(mHead.pan);
        tilts.push_back(mHead.tilt);
    }
    for (const auto& p : points)
    {
        EXPECT_NEAR(tilts[p.frame - 1], p.tilt, 1e-4) << p.frame;
        EXPECT_NEAR(pans[p.frame - 1], p.pan, 1e-4) << p.frame;
        // The next scan mirrors it on the left.
        EXPECT_NEAR(tilts[31 + p.frame - 1], p.tilt, 1e-4) << p.frame;
        // For example, pan -120 at frame 14 comes back as +120 at frame 45, index 44.
        EXPECT_NEAR(pans[31 + p.frame - 1], -p.pan, 1e-4) << p.frame;
    }
    EXPECT_EQ(mControl.mAutoState, NaoHeadControl::AUTO_SEARCH);
}

TEST_F(NaoHeadControlTest, AutoModeTracksWatchesAndSearchesAgain)
{
    for (int i = 0; i < 5; ++i)
        cycle(HeadMotionRequest::HM_AUTO_MODE, false);

    // Ball seen: track, without head output in the switching cycle.
    mHead.pan = 33;
    cycle(HeadMotionRequest::HM_AUTO_MODE, true);
    EXPECT_EQ(mControl.mAutoState, NaoHeadControl::AUTO_TRACK);
    EXPECT_EQ(mHead.pan, 33);
    // Starts at 2 because the switching cycle above was the first one with the ball.
    for (int seen = 2; seen <= 200; ++seen)
    {
        cycle(HeadMotionRequest::HM_AUTO_MODE, true);
        ASSERT_EQ(mControl.mAutoState, NaoHeadControl::AUTO_TRACK) << seen;
    }
    EXPECT_FLOAT_EQ(mHead.pan, 10);
    EXPECT_FLOAT_EQ(mHead.tilt, -5);
    // The 201st cycle in a row with the ball: watch.
    cycle(HeadMotionRequest::HM_AUTO_MODE, true);
    EXPECT_EQ(mControl.mAutoState, NaoHeadControl::AUTO_WATCH);

    // Watching, localised: still on the ball; lost for 20 cycles: still watching.
    cycle(HeadMotionRequest::HM_AUTO_MODE, true, -20, 0);
    EXPECT_FLOAT_EQ(mHead.pan, -20);
    for (int lost = 1; lost <= 20; ++lost)
    {
        cycle(HeadMotionRequest::HM_AUTO_MODE, false);
        ASSERT_EQ(mControl.mAutoState, NaoHeadControl::AUTO_WATCH) << lost;
    }
    // The 21st cycle in a row without the ball ends watching; the 20 before it were tolerated.
    cycle(HeadMotionRequest::HM_AUTO_MODE, false);
    EXPECT_EQ(mControl.mAutoState, NaoHeadControl::AUTO_SEARCH);

    // Tracking ends at once when the ball is lost.
    cycle(HeadMotionRequest::HM_AUTO_MODE, true);
    ASSERT_EQ(mControl.mAutoState, NaoHeadControl::AUTO_TRACK);
    cycle(HeadMotionRequest::HM_AUTO_MODE, false);
    EXPECT_EQ(mControl.mAutoState, NaoHeadControl::AUTO_SEARCH);
}

TEST_F(NaoHeadControlTest, WatchingWithoutLocalisationScansAwayFromTheBallUnlessForward1)
{
    // Set directly to skip the 201 cycles with the ball that normally lead here.
    mControl.mAutoState = NaoHeadControl::AUTO_WATCH;
    mWorld->mCanLocalize = false;
    mWorld->getSelf()->roleinteam = 1;
    cycle(HeadMotionRequest::HM_AUTO_MODE, true);
    EXPECT_FLOAT_EQ(mHead.tilt, -5); // on the ball

    // Same ball and same missing localisation, so the role alone makes the difference to the cycle
    // above.
    mWorld->getSelf()->roleinteam = 3;
    cycle(HeadMotionRequest::HM_AUTO_MODE, true);
    EXPECT_GT(mHead.tilt, 0); // up, away from the ball
    EXPECT_FALSE(mControl.mScanRight);
}

TEST_F(NaoHeadControlTest, LookAtBallNormalisesAndClipsTheAngles)
{
    // The joint angle is added and the sum normalised before it is clipped. Clipping first would
    // turn 200 into 120, on the wrong side, whereas 200 becomes -160 and then -120.
    const struct
    {
        float theta, phi, neck, headPitch, pan, tilt;
    } cases[] = {
        {200, 0, 0, 0, -120, 0},      // -160 is beyond the right limit
        {100, 0, 30, 0, 120, 0},      // 130 beyond the left limit
        {-30, 10, 20, -10, -10, 0},   // seen direction plus the current joint angles
        {0, 60, 0, 0, 0, 45},
        {0, -10, 0, -40, 0, -45},
        {-190, 0, 0, 0, 120, 0},      // 170
    };
    for (const auto& c : cases)
    {
        setHeadJoints(c.headPitch, c.neck);
        cycle(HeadMotionRequest::HM_LOOK_AT_BALL, true, c.theta, c.phi);
        EXPECT_NEAR(mHead.pan, c.pan, 1e-3) << c.theta;
        EXPECT_NEAR(mHead.tilt, c.tilt, 1e-3) << c.theta;
        // The planner must know where the head was sent, since a path starts from its last angles.
        EXPECT_EQ(mControl.mPathPlanner.lastPan, mHead.pan);
    }
}

TEST_F(NaoHeadControlTest, LookLeftAndRightCloseATwelfthOfTheDistancePerCycle)
{
    // The head approaches the limit without jumping to it: 10 after the first cycle, then 10 + 110
    // / 12 = 19.17, and about 42.3 after five.
    float expected = 0;
    for (int i = 0; i < 5; ++i)
    {
        cycle(HeadMotionRequest::HM_LOOK_LEFT, false);
        expected += (120 - expected) / 12;
        EXPECT_NEAR(mHead.pan, expected, 1e-3) << i;
        EXPECT_EQ(mHead.tilt, 0);
    }
    // Looking left leaves the flag set and looking right clears it, so it names the side opposite
    // to the last look.
    EXPECT_TRUE(mControl.mScanRight);
    cycle(HeadMotionRequest::HM_LOOK_RIGHT, false);
    // The step grows when the side changes, as the distance is now about 162 degrees: 42.3 - 13.5
    // = 28.8.
    expected += (-120 - expected) / 12;
    EXPECT_NEAR(mHead.pan, expected, 1e-3);
    EXPECT_FALSE(mControl.mScanRight);
}

TEST_F(NaoHeadControlTest, LookForwardCentresTheHeadAndHandModeKeepsTheAngles)
{
    mHead.pan = 50;
    mHead.tilt = 20;
    cycle(HeadMotionRequest::HM_HAND_MODE, false);
    EXPECT_EQ(mHead.pan, 50);
    EXPECT_EQ(mHead.tilt, 20);
    // A value the control would not produce here, to show that looking forward leaves the
    // planner's last pan alone, unlike looking at the ball.
    mControl.mPathPlanner.lastPan = 70;
    cycle(HeadMotionRequest::HM_LOOK_FORWARD, false);
    EXPECT_EQ(mHead.pan, 0);
    EXPECT_EQ(mHead.tilt, 0);
    EXPECT_EQ(mControl.mPathPlanner.lastPan, 70);
}

TEST_F(NaoHeadControlTest, AnUnknownTypeIsReportedAndChangesNothing)
{
    for (int type : {9, -1, 1000})
    {
        // Set anew for each type so that any write by the control shows up. The ball is seen in
        // these cycles, so falling back to tracking would give pan 10.
        mHead.pan = 12;
        mHead.tilt = -7;
        testing::internal::CaptureStderr();
        cycle(type, true);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "There is No Such headMotionType!\n");
        EXPECT_EQ(mHead.pan, 12);
        EXPECT_EQ(mHead.tilt, -7);
    }
}

TEST_F(NaoHeadControlTest, GoalLookScansUntilOneVisionCycleShowsBothPostsAndTheBall)
{
    const int type = HeadMotionRequest::HM_LOOK_AT_OPP_GOAL;
    setHeadJoints(-10, 15);
    // A vision cycle without the right post: scan, and keep scanning.
    mWorld->mVisionOn = true;
    seePosts(G1R, G2R, 5, -1000, 2);
    cycle(type, true);
    EXPECT_TRUE(mControl.mOppGoalInScanMode);
    EXPECT_FALSE(mControl.mOurGoalInScanMode);
    // The planner's frame counter tells scanning from aiming, as it moves on by one in each
    // scanning cycle.
    const int64_t scanFrame = mControl.mPathPlanner.currentFrame;
    // No new vision cycle: the decision to scan stands and the path simply goes on.
    mWorld->mVisionOn = false;
    cycle(type, true);
    EXPECT_EQ(mControl.mPathPlanner.currentFrame, scanFrame + 1);

    // All three seen: this cycle still scans, the next one aims.
    mWorld->mVisionOn = true;
    seePosts(G1R, G2R, 5, 5, 2);
    cycle(type, true);
    // The flag is already cleared in this cycle, yet the frame counter below still advances;
    // aiming starts with the next call.
    EXPECT_FALSE(mControl.mOppGoalInScanMode);
    EXPECT_EQ(mControl.mPathPlanner.currentFrame, scanFrame + 2);
    mWorld->mVisionOn = false;
    cycle(type, true);
    // The aim is halfway between the goal centre, (10 + 30) / 2 = 20, and the ball at 20, plus the
    // neck angle of 15: 35.
    EXPECT_FLOAT_EQ(mHead.pan, (20 + 20) / 2 + 15);
    // Posts at -10 and ball at -30 give -20, and the head pitch of -10 makes it -30.
    EXPECT_FLOAT_EQ(mHead.tilt, (-10 - 30) / 2 - 10);
}

TEST_F(NaoHeadControlTest, IntelligenceModeLooksAtTheOwnGoalWhenTheBallIsBehind)
{
    // Own posts seen straight ahead, the opponent's 30 degrees further left.
    seePosts(G1L, G2L, 5, 5, 2);
    // The opponent's goal centre is at 50 and the own one at 20. Averaged with the ball at 20 this
    // gives pan 35 or 20, which tells the chosen goal.
    setSense(G1R, 5, 40, -10);
    setSense(G2R, 5, 60, -10);
    mWorld->getSelf()->mPos = Vector3f(0, 0, 0);
    const struct
    {
        // With the player at x = 0, the switch to the own goal lies between 0.29 and 0.31 behind
        // him.
        float ballX, pan;
    } cases[] = {{-0.31f, 20}, {-0.29f, 35}, {2, 35}};
    for (const auto& c : cases)
    {
        mWorld->getBall()->mPos = Vector3f(c.ballX, 0, 0);
        cycle(HeadMotionRequest::HM_INTELLIGENCE_MODE, true);
        // The ball direction used here is the 20 sensed through seePosts(), not the theta of 10
        // that cycle() sets.
        EXPECT_FLOAT_EQ(mHead.pan, c.pan) << c.ballX;
    }
}
