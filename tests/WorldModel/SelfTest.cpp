/*
 * Checks what Self derives from its pose and sensor values: torso angles, fall tests, pitch
 * integrated from the gyro, stability of the centre of mass, and the scene file for a uniform
 * number. Poses go in through UpdateRobotMatrix, which refreshes the angles that the fall tests
 * read; the stability test writes its input fields directly. The fixture gives each test a newly
 * initialized Self, but the cases inside a test share it, so every case has to set all that it
 * depends on.
 */
#include "Support/ScratchConfiguration.h"
#include "WorldModel/TestWorld.h"
#include <gtest/gtest.h>

namespace
{
class SelfTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ensurePlayerSingletons();
        self.Init();
    }

    Self self;
};

Matrix rotated(float yawDeg, float pitchDeg, float rollDeg)
{
    // The order yaw, pitch, roll is the one in which the angles are read back. Another order would
    // build a different matrix for mixed cases such as {60, 20, -30}.
    Matrix m = Matrix::GetRotationZ(gDegToRad(yawDeg));
    m.RotateY(gDegToRad(pitchDeg));
    m.RotateX(gDegToRad(rollDeg));
    return m;
}
}

TEST_F(SelfTest, TorsoAnglesFromThePose)
{
    struct Case
    {
        float yaw, pitch, roll;
    };
    const Case cases[] = {{0, 0, 0}, {30, 0, 0}, {-120, 0, 0}, {45, 70, 0}, {170, -61, 0}, {-10, 0, 40}, {60, 20, -30}};
    for (const Case& c : cases)
    {
        Matrix m = rotated(c.yaw, c.pitch, c.roll);
        m.SetPos(Vector3f(-3, 2, 0.38f));
        self.UpdateRobotMatrix(m);
        EXPECT_NEAR(self.GetTorsoYawAngle(), c.yaw, 1e-3f);
        EXPECT_NEAR(self.GetTorsoPitchAngle(), c.pitch, 1e-3f);
        EXPECT_NEAR(self.GetTorsoRollAngle(), c.roll, 1e-3f);
        EXPECT_EQ(self.mPos, m.Pos());
    }
    // UpdateRobotMatrix counts cycles: one for each of the seven cases.
    EXPECT_EQ(self.CurrentCycle, 7);
}

TEST_F(SelfTest, FallTests)
{
    self.UpdateRobotMatrix(rotated(0, 70, 0));
    EXPECT_TRUE(self.onMyBelly());
    EXPECT_FALSE(self.onMyback());
    self.UpdateRobotMatrix(rotated(0, -61, 0));
    EXPECT_TRUE(self.onMyback());
    // Written to the field directly so that the limit is hit exactly: -60 is not yet lying on the
    // back, while -61 above is.
    self.mTorsoPitchAngle = -60.0f;
    EXPECT_FALSE(self.onMyback());
    // A roll beyond the limit means the side; the yaw of 90 degrees has no influence.
    self.UpdateRobotMatrix(rotated(90, 0, -65));
    EXPECT_TRUE(self.onMySide());
    EXPECT_FALSE(self.onMyBelly());
}

TEST_F(SelfTest, GyroPitchIntegratesFastFallsWithoutWrapping)
{
    // Falling backwards turns about the torso x axis with a positive rate.
    self.mGyroAngularVel = Vector3f(338.0f, 0, 0);
    // The identity pose has no pitch, so the result comes from the rates alone.
    self.UpdateRobotMatrix(Matrix::GetIdentity());
    self.mGyroAngularVel = Vector3f(100.0f, 0, 0);
    self.UpdateRobotMatrix(Matrix::GetIdentity());
    // Each cycle adds rate times 0.02 s with the sign turned: 6.76 + 2 = 8.76 degrees backwards,
    // thus -8.76. Wrapping the rate like an angle would make 338 into -22 and give -1.56.
    EXPECT_NEAR(self.GetTorsoPitchAngleByGyro(), -(338.0f + 100.0f) * 0.02f, 1e-4f);
    EXPECT_FLOAT_EQ(self.GetTorsoRollAngleByGyro(), 0.0f);
}

TEST_F(SelfTest, CentreOfMassStability)
{
    struct Case
    {
        Vector3f leftForce, rightForce, leftCentre, rightCentre, com;
        bool stable;
    };
    const Vector3f loaded(0, 0, 20);
    const Vector3f none;
    // With both feet loaded the centre of mass has to stay near the stretch between the foot
    // centres; with one foot, near that foot's centre, where 0.08 passes and 0.12 fails in x and
    // in y. With no foot loaded the answer is unstable even at distance 0.
    const Case cases[] = {
        {loaded, loaded, Vector3f(0, 0.05f, 0), Vector3f(0, -0.05f, 0), Vector3f(0, 0, 0), true},
        {loaded, loaded, Vector3f(0, 0.05f, 0), Vector3f(0, -0.05f, 0), Vector3f(0, 0.01f, 0), true},
        {loaded, loaded, Vector3f(0, 0.05f, 0), Vector3f(0, -0.05f, 0), Vector3f(0.1f, 0, 0), false},
        {none, loaded, none, Vector3f(0, 0, 0), Vector3f(0.08f, 0, 0), true},
        {none, loaded, none, Vector3f(0, 0, 0), Vector3f(0.12f, 0, 0), false},
        {loaded, none, Vector3f(0, 0, 0), none, Vector3f(0, 0.08f, 0), true},
        {loaded, none, Vector3f(0, 0, 0), none, Vector3f(0, 0.12f, 0), false},
        {none, none, none, none, none, false},
    };
    for (const Case& c : cases)
    {
        self.mLFForce = c.leftForce;
        self.mRFForce = c.rightForce;
        self.mLFCenter = c.leftCentre;
        self.mRFCenter = c.rightCentre;
        self.mRobotCoM = c.com;
        EXPECT_EQ(self.mCoMIsStable(), c.stable) << "CoM " << c.com;
    }
}

TEST_F(SelfTest, SceneFileByUniformNumber)
{
    const std::pair<int, const char*> cases[] = {{1, "rsg/agent/nao/nao_hetero.rsg 0"},
                                                 {2, "rsg/agent/nao/nao_hetero.rsg 2"},
                                                 {9, "rsg/agent/nao/nao_hetero.rsg 0"},
                                                 {11, "rsg/agent/nao/nao_hetero.rsg 4"}};
    for (const auto& c : cases)
    {
        self.setUnum(c.first);
        // ChooseNaoType looks up the type for the number set before it, and GetModelFileName
        // appends that type as the last digit.
        self.ChooseNaoType();
        EXPECT_EQ(self.GetModelFileName(), c.second);
    }
    // Type 4 is left over from number 11, so the 0 expected here shows that the type is chosen
    // anew.
    self.setUnum(0);
    self.ChooseNaoType();
    EXPECT_EQ(self.GetModelFileName(), "rsg/agent/nao/nao_hetero.rsg 0") << "number assigned by the server";
    // The robot type takes precedence over the NAO type, and this file name carries no type digit.
    self.mRobotType = Self::RT_SOCCERBOT;
    EXPECT_EQ(self.GetModelFileName(), "rsg/agent/soccerbot058/soccerbot.rsg");
}

TEST_F(SelfTest, SceneTableValueOutsideTheTypesAsksForTypeZero)
{
    // Just above the range, below it, a digit with trailing text, and a leading zero: "03" is
    // refused although its number would be in range.
    for (const char* value : {"5", "-1", "2x", "03"})
    {
        ScratchConfiguration config({{"<Player10>4</Player10>", std::string("<Player10>") + value + "</Player10>"}});
        self.setUnum(10);
        // Capturing has to start before the choice that prints the message. Reading the text ends
        // the capture, so the next pass can start its own.
        testing::internal::CaptureStderr();
        self.ChooseNaoType();
        EXPECT_NE(testing::internal::GetCapturedStderr().find("not a robot type 0 to 4"), std::string::npos) << value;
        EXPECT_EQ(self.mNaoType, 0) << value;
    }
}
