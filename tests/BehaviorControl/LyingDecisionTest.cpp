/*
 * Feeds fixed gyro and acceleration readings to the behaviour cycle by cycle and checks in which
 * cycles it asks for the getup. One test follows a fall through the settle detector, the other
 * switches the configuration to the Spec profile, where the filtered acceleration decides.
 * Detector and filter state live in mBehavior and carry over between calls of run, so the order of
 * the calls is part of each scenario.
 */
#include "DecisionTestSupport.h"
#include "Support/ScratchConfiguration.h"

#include <algorithm>

namespace
{
class LyingDecisionTest : public DecisionTest
{
protected:
    LyingDecisionTest()
    {
        // Appears in the log line that the first test counts.
        mWorld->getFieldInfo()->mGameTime = 40.0f;
        mBehavior->mDecisionState.mFallSettle = FallSettleDetector({20.0f, 0.5f, 3, 50});
    }

    // Runs `cycles` cycles with these readings; whether each asked for the getup.
    std::vector<bool> run(int cycles, const Vector3f& gyro, const Vector3f& acceleration)
    {
        Self& self = *mWorld->getSelf();
        self.mGyroAngularVel = gyro;
        self.mAcceleration = acceleration;
        std::vector<bool> getups;
        for (int cycle = 0; cycle < cycles; ++cycle)
        {
            // Reset each cycle, so that a getup counts only if this very cycle asked for it.
            mRequest.actionID = ActionRequest::ACTION_STAND;
            mBehavior->execute();
            getups.push_back(mRequest.actionID == ActionRequest::ACTION_GETUP);
        }
        return getups;
    }
};

const Vector3f STILL(0.0f, 0.0f, 0.0f);
const Vector3f UPRIGHT(0.0f, 0.0f, 9.81f);
const Vector3f ON_BELLY(0.0f, -9.7f, 1.0f);
const Vector3f FLAT_ON_BELLY(0.0f, -9.81f, 0.0f);
typedef std::vector<bool> Getups;
} // namespace

TEST_F(LyingDecisionTest, TheGetupIsAskedForOnceTheFallHasSettledUntilTheRobotIsUpAgain)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(run(2, STILL, UPRIGHT), Getups(2, false));
    // Down and still rolling.
    EXPECT_EQ(run(6, Vector3f(150.0f, 0.0f, 0.0f), ON_BELLY), Getups(6, false));
    // Still: the third cycle has settled the fall.
    EXPECT_EQ(run(3, STILL, ON_BELLY), (Getups{false, false, true}));
    // The getup moves the torso: still asked for while it lies.
    EXPECT_EQ(run(5, Vector3f(0.0f, 200.0f, 0.0f), Vector3f(0.0f, -6.0f, 4.5f)), Getups(5, true));
    EXPECT_EQ(run(2, STILL, UPRIGHT), Getups(2, false));
    const std::string output = testing::internal::GetCapturedStdout();
    // Six cycles in a row asked for the getup, yet only the change to it is reported.
    EXPECT_EQ(countLines(output, "getup requested, game time 40"), 1) << output;
}

TEST_F(LyingDecisionTest, TheSpecProfileGetsUpWithTheSpecifiedEngineOnceTheFilterReadsLying)
{
    XMLParser& config = StaticModule<XMLParser>::getInstance();
    EXPECT_TRUE(FallSettleDetector::StartWhenSettled());
    EXPECT_EQ(config.getXMLValue("/Vorant/Module/GetupEngine", 0).asInt(), SolutionRequest::GETUP_NAO_FAST);
    ScratchConfiguration spec({{"<Profile>Tuned</Profile>", "<Profile>Spec</Profile>"}});
    ASSERT_TRUE(spec.loaded());
    EXPECT_FALSE(FallSettleDetector::StartWhenSettled());
    EXPECT_EQ(config.getXMLValue("/Vorant/Module/GetupEngine", 0).asInt(), SolutionRequest::GETUP_NAO);
    // The fixture's behaviour predates the profile switch, so a new one is built.
    mBehavior = makeBehavior(mRequest, mHead);
    EXPECT_FALSE(mBehavior->mDecisionState.mStartWhenSettled);
    // Lying still: the filter needs 16 cycles to drop below 2.0, whatever the stillness.
    const Getups getups = run(16, STILL, FLAT_ON_BELLY);
    EXPECT_EQ(std::count(getups.begin(), getups.end(), true), 1);
    EXPECT_TRUE(getups.back());
}
