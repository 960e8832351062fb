/*
 * Tests the leg kinematics of the NAO model: body dimensions, foot pose to joint angles, and foot
 * velocity to joint rates. Most tests build a foot pose from a wanted ankle position, solve for
 * the leg and read the angles from the array behind GetIKJointAngle, which the solver calls share.
 * The two-leg call gives the analytic solution, while the one-leg call with a foot pose may refine
 * it. Where the pose matters, the angles are fed back through forward kinematics and compared with
 * the request. The limits are covered too: a foot out of reach yields a stretched leg, one too
 * close is a failure that leaves the old angles in place.
 */
#include "NaoFixture.h"
#include <string>

namespace
{
// Foot pose for an ankle joint at `ankle` (hip-relative offsets are added by
// the caller) with orientation `rotation`: the foot body sits at -NAO_E from
// the ankle in the foot frame.
Matrix footForAnkle(const Nao& nao, const Matrix& rotation, const Vector3f& ankle)
{
    Matrix foot = rotation;
    // NAO_E points from the foot body to the ankle in the foot frame, so it is rotated before
    // being subtracted. Unrotated, with NAO_E = (0, -0.03, 0.03), the foot lies 0.03 in front of
    // the ankle and 0.03 below it.
    foot.SetPos(ankle - rotation.Rotate(nao.NAO_E));
    return foot;
}

} // namespace

using NaoModel = NaoFixture;

TEST_F(NaoModel, BodyDataAndLegDimensions)
{
    // The stored total and the one computed from the root link must agree.
    EXPECT_NEAR(nao.mTotalMass, 4.6071f, 1e-5f);
    EXPECT_NEAR(nao.TotalMass(Robot::JID_ROOT), 4.6071f, 1e-5f);
    // The body is mirror-symmetric, so the centre of mass lies on the sagittal plane.
    EXPECT_NEAR(nao.GetRobotCoM().x(), 0.0f, 1e-6f);

    // The knee is 0.12 below the hip joint and 0.005 in front of it, so the thigh length is the
    // hypotenuse, about 0.1201, not 0.12.
    EXPECT_NEAR(nao.NAO_A, std::sqrt(0.005f * 0.005f + 0.12f * 0.12f), 1e-6f);
    EXPECT_NEAR(nao.NAO_B, 0.1f, 1e-6f);
    expectNear(nao.NAO_Dl, Vector3f(-0.055f, -0.01f, -0.115f), 0.0f);
    expectNear(nao.NAO_Dr, Vector3f(0.055f, -0.01f, -0.115f), 0.0f);
    expectNear(nao.NAO_E, Vector3f(0, -0.03f, 0.03f), 0.0f);

    // Joint offsets from the mother link. Those of 18 and 20 add up to (0, 0.005, -0.22), the hip
    // to ankle vector of the straight leg used in the tests below.
    const struct { int id; Vector3f b; } offsets[] = {
        {2, {0, 0, 0.06f}}, {8, {0, 0.09f, 0.009f}}, {9, {0, 0.09f, 0.009f}}, {6, {0, 0, 0}},
        {18, {0, 0.005f, -0.12f}}, {20, {0, 0, -0.1f}}, {22, {0, 0, 0}},
    };
    for (const auto& o : offsets)
        expectNear(links[o.id].b, o.b, 1e-7f);
    expectNear(links[Robot::JID_ROOT].p, Vector3f(0, 0, 0.385f), 0.0f);
    expectNear(nao.mCameraLinks[3].b, Vector3f(0, 0, 0.09f), 1e-7f);
    expectNear(nao.mCameraLinks[2].b, Vector3f(0, 0, 0.06f), 1e-7f);
    EXPECT_EQ(nao.GetRobotPartInfo()[1].name, "torso");
}

TEST_F(NaoModel, StraightLegsGiveZeroAngles)
{
    const Matrix torso;
    for (bool left : {true, false})
    {
        SCOPED_TRACE(left ? "left" : "right");
        const Vector3f hip = left ? nao.NAO_Dl : nao.NAO_Dr;
        // With zero angles the ankle hangs 0.12 + 0.1 = 0.22 below the hip joint and 0.005 in
        // front of it.
        const Matrix foot = footForAnkle(nao, Matrix(), hip + Vector3f(0, 0.005f, -0.22f));
        const int* ids = left ? Nao::LEFT_LEG_IDS : Nao::RIGHT_LEG_IDS;

        // The two-leg call needs a pose for both feet; the identity is a filler for the leg whose
        // angles aren't read.
        nao.IK_leg(torso, left ? foot : Matrix(), left ? Matrix() : foot);
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(nao.GetIKJointAngle()[ids[i]], 0.0f, 1e-4f) << "analytic " << i;

        // The same pose through the one-leg call: refining must not move angles that are already
        // right.
        ASSERT_TRUE(nao.IK_leg(torso, foot, left));
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(nao.GetIKJointAngle()[ids[i]], 0.0f, 1e-4f) << "refined " << i;
    }
}

// IK followed by forward kinematics must land on the requested foot pose.
TEST_F(NaoModel, LegIKRoundTripsOverReachableFootPoses)
{
    // A turned, tilted and shifted torso shows that foot poses are taken in the world frame and
    // not relative to the torso.
    Matrix movedTorso = Matrix::GetRotationZ(0.8f) * Matrix::GetRotationX(0.15f);
    movedTorso.SetPos(Vector3f(1.2f, -0.7f, 0.36f));
    const Matrix torsos[] = {Matrix(), movedTorso};
    // Ankle joint relative to the hip joints, in the torso frame; outwards
    // is positive and mirrored for the left leg.
    const float outwards[] = {-0.03f, 0.0f, 0.04f};
    const float forward[] = {-0.05f, 0.005f, 0.06f};
    // The farthest combination, (0.04, 0.06, 0.2), is about 0.2126 from the hip, inside the leg
    // length of about 0.2201, so the whole grid can be reached.
    const float below[] = {0.15f, 0.18f, 0.2f};
    const float yaws[] = {-0.3f, 0.0f, 0.35f};
    const struct { float roll, pitch; } tilts[] = {{0, 0}, {0.1f, -0.15f}, {-0.08f, 0.12f}};

    int cases = 0;
    float worstAnalytic = 0.0f; // metres and radians
    for (const Matrix& torso : torsos)
        for (bool left : {true, false})
            for (float dx : outwards)
                for (float dy : forward)
                    for (float dz : below)
                        for (float yaw : yaws)
                            for (const auto& tilt : tilts)
                            {
                                const Vector3f hip = left ? nao.NAO_Dl : nao.NAO_Dr;
                                // Mirroring at the sagittal plane flips the sign of yaw and roll
                                // but leaves pitch alone.
                                Matrix rotation = Matrix::GetRotationZ(left ? -yaw : yaw) *
                                                  Matrix::GetRotationY(left ? -tilt.roll : tilt.roll) *
                                                  Matrix::GetRotationX(tilt.pitch);
                                const Matrix local =
                                    footForAnkle(nao, rotation, hip + Vector3f(left ? -dx : dx, dy, -dz));
                                // The pose was built relative to the torso; the solver expects it
                                // in world coordinates.
                                const Matrix foot = torso * local;
                                const int* ids = left ? Nao::LEFT_LEG_IDS : Nao::RIGHT_LEG_IDS;
                                const int end = ids[5];
                                ++cases;

                                // The analytic solution alone, through the two-leg call.
                                nao.IK_leg(torso, foot, foot);
                                // Copied at once, because the one-leg call further down writes to
                                // the same array.
                                float angles[6];
                                for (int i = 0; i < 6; ++i)
                                    angles[i] = nao.GetIKJointAngle()[ids[i]];
                                poseLeg(torso, ids, angles);
                                // The requested position is that of the foot body, while p is the
                                // ankle joint; the offset c, turned into the world frame, leads
                                // from one to the other.
                                const Vector3f analyticFoot = links[end].p + links[end].R.Rotate(links[end].c);
                                worstAnalytic = std::max(worstAnalytic, (analyticFoot - foot.Pos()).Length());
                                // Distances and angles share one maximum, so the bound after the
                                // loops holds for both.
                                worstAnalytic = std::max(worstAnalytic, rotationAngle(linkPose(end), foot));

                                ASSERT_TRUE(nao.IK_leg(torso, foot, left));
                                for (int i = 0; i < 6; ++i)
                                    angles[i] = nao.GetIKJointAngle()[ids[i]];
                                poseLeg(torso, ids, angles);
                                const Vector3f reached = links[end].p + links[end].R.Rotate(links[end].c);
                                // ASSERT ends the test at the first bad pose, which keeps one
                                // fault from being reported hundreds of times.
                                ASSERT_LT((reached - foot.Pos()).Length(), 1e-3f)
                                    << (left ? "left" : "right") << " foot at " << foot.Pos();
                                ASSERT_LT(rotationAngle(linkPose(end), foot), 0.01f)
                                    << (left ? "left" : "right") << " foot at " << foot.Pos();
                            }
    // 972 combinations; the count guards against a loop that silently runs empty.
    EXPECT_EQ(cases, 2 * 2 * 3 * 3 * 3 * 3 * 3);
    // The closed form alone is exact up to rounding.
    EXPECT_LT(worstAnalytic, 1e-4f);
}

TEST_F(NaoModel, OutOfReachFootIsSolvedForTheStretchedLeg)
{
    const Matrix hip = Matrix::GetTranslation(nao.NAO_Dl);
    // One target well beyond the leg and one exactly at its full length, where rounding may fall
    // on either side. Both must give the same stretched leg.
    for (float distance : {0.30f, nao.NAO_A + nao.NAO_B})
    {
        SCOPED_TRACE(distance);
        const Matrix ankle = Matrix::GetTranslation(nao.NAO_Dl + Vector3f(0, 0, -distance));
        // This overload takes the hip and ankle poses and the two segment lengths directly,
        // without the foot offset.
        ASSERT_TRUE(nao.IK_leg(hip, nao.NAO_A, nao.NAO_B, ankle, true));
        float angles[6];
        for (int i = 0; i < 6; ++i)
            angles[i] = nao.GetIKJointAngle()[Nao::LEFT_LEG_IDS[i]];
        // Nearly straight knee (the thigh's forward offset makes the joint
        // angle slightly positive), the leg stretched towards the target.
        EXPECT_NEAR(angles[3], 0.0356f, 0.01f);
        // The torso is the identity because the hip pose was built from NAO_Dl alone.
        poseLeg(Matrix(), Nao::LEFT_LEG_IDS, angles);
        expectNear(links[20].p - nao.NAO_Dl, Vector3f(0, 0, -(nao.NAO_A + nao.NAO_B)), 1e-4f);
    }
}

TEST_F(NaoModel, OutOfReachFootKeepsTheStretchedAnalyticLeg)
{
    Matrix torso = Matrix::GetRotationZ(0.2f);
    torso.SetPos(Vector3f(0.3f, -0.1f, 0.36f));
    // The first ankle is far out of reach. The second misses by a hair: its distance of about
    // 0.22036 exceeds the leg length of about 0.22010 by a quarter of a millimetre.
    for (const Vector3f& beyond : {Vector3f(0.05f, 0.05f, -0.3f), Vector3f(0, 0.005f, -0.2203f)})
    {
        SCOPED_TRACE(beyond);
        const Matrix foot = torso * footForAnkle(nao, Matrix(), nao.NAO_Dr + beyond);
        nao.IK_leg(torso, foot, foot);
        // Kept for comparison, since the next call writes to the same entries.
        float analytic[6];
        for (int i = 0; i < 6; ++i)
            analytic[i] = nao.GetIKJointAngle()[Nao::RIGHT_LEG_IDS[i]];

        // An unreachable foot still counts as solved, and the refinement must leave the analytic
        // angles as they were.
        ASSERT_TRUE(nao.IK_leg(torso, foot, false));
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(nao.GetIKJointAngle()[Nao::RIGHT_LEG_IDS[i]], analytic[i], 1e-6f) << i;
        EXPECT_NEAR(analytic[3], 0.0356f, 0.01f); // knee stretched, not bent backwards
    }
}

TEST_F(NaoModel, TooCloseFootFails)
{
    const Matrix hip = Matrix::GetTranslation(nao.NAO_Dl);
    // The ankle is about 0.011 from the hip. Even fully folded, the leg can't get closer than
    // NAO_A - NAO_B, about 0.020.
    const Matrix ankle = Matrix::GetTranslation(nao.NAO_Dl + Vector3f(0, 0.005f, -0.01f));
    // A marker in the left knee's entry; finding it unchanged proves that a failed call writes
    // nothing there.
    nao.GetIKJointAngle()[18] = -0.5f;

    testing::internal::CaptureStderr();
    EXPECT_FALSE(nao.IK_leg(hip, nao.NAO_A, nao.NAO_B, ankle, true));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "cosKneePitch <= -1.0\n");
    EXPECT_EQ(nao.GetIKJointAngle()[18], -0.5f);

    // The same ankle, now given as a foot pose. The failure passes through the outer call, which
    // adds a message of its own after the inner one.
    const Matrix foot = footForAnkle(nao, Matrix(), ankle.Pos());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(nao.IK_leg(Matrix(), foot, true));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "cosKneePitch <= -1.0\nanalytic method failed: leg -- 1\n");
    EXPECT_EQ(nao.GetIKJointAngle()[18], -0.5f);
}

TEST_F(NaoModel, TwoLegIKKeepsTheAnglesOfAFailedLeg)
{
    // Refers to the model's own array: the left knee angle read at the end was written by the call
    // in between.
    auto angles = nao.GetIKJointAngle();
    for (int id : Nao::RIGHT_LEG_IDS)
        angles[id] = 0.25f;
    const Matrix leftFoot = footForAnkle(nao, Matrix(), nao.NAO_Dl + Vector3f(0, 0.02f, -0.2f));
    // Only 0.005 below the hip and thus too close, while the left ankle at a distance of about
    // 0.201 can be reached.
    const Matrix rightFoot = footForAnkle(nao, Matrix(), nao.NAO_Dr + Vector3f(0, 0, -0.005f));

    // Swallows the expected error message; its text is not checked here.
    testing::internal::CaptureStderr();
    const Nao::LegsSolved solved = nao.IK_leg(Matrix(), leftFoot, rightFoot);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(solved.left);
    EXPECT_FALSE(solved.right);
    for (int id : Nao::RIGHT_LEG_IDS)
        EXPECT_EQ(angles[id], 0.25f);
    EXPECT_LT(angles[18], -0.3f); // the left knee bends
}

TEST_F(NaoModel, LegJointVelocitiesReproduceTheFootMotion)
{
    Matrix torso = Matrix::GetRotationZ(0.3f);
    torso.SetPos(Vector3f(0.5f, 0.1f, 0.33f));
    // The knee is bent by 0.8, well away from the straight leg, where joint rates can no longer be
    // recovered from the foot motion.
    const float angles[6] = {0.1f, -0.05f, -0.4f, -0.8f, 0.4f, 0.05f};
    const float rates[6] = {0.2f, -0.4f, 1.0f, -1.5f, 0.6f, 0.3f};
    for (bool left : {true, false})
    {
        SCOPED_TRACE(left ? "left" : "right");
        const int* ids = left ? Nao::LEFT_LEG_IDS : Nao::RIGHT_LEG_IDS;
        poseLeg(torso, ids, angles);
        for (int i = 0; i < 6; ++i)
            links[ids[i]].dq = rates[i];
        const Vector3f vb(0.1f, -0.2f, 0.05f), wb(0.3f, 0.0f, -0.4f);
        links[Robot::JID_ROOT].v = vb;
        links[Robot::JID_ROOT].w = wb;
        // Needs the pose from poseLeg and the rates and root velocities set above; it turns them
        // into the velocities of the links.
        nao.ForwardVelocity(Robot::JID_ROOT);

        // The inverse direction: from the torso and end link velocities back to the joint rates
        // that produced them.
        nao.CalcLegJointVel(vb, wb, links[ids[5]].v, links[ids[5]].w, left);
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(nao.GetIKJointVel()[ids[i]], rates[i], 1e-3f) << i;
    }
}
