#ifndef TESTS_ROBOTMODEL_NAOFIXTURE_H
#define TESTS_ROBOTMODEL_NAOFIXTURE_H

#include "RobotModel/Nao.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

inline void expectNear(const Vector3f& a, const Vector3f& b, float tol = 1e-5f)
{
    EXPECT_NEAR(a.x(), b.x(), tol);
    EXPECT_NEAR(a.y(), b.y(), tol);
    EXPECT_NEAR(a.z(), b.z(), tol);
}

inline void expectRotationNear(const Matrix& a, const Matrix& b, float tol = 1e-5f)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(a(r, c), b(r, c), tol) << "element " << r << "," << c;
}

// Angle of the rotation between the orientations of a and b (atan2 form,
// accurate for small angles too).
inline float rotationAngle(const Matrix& a, const Matrix& b)
{
    const Matrix d = a.InvertedRotationMatrix() * b;
    const Vector3f axis(d(2, 1) - d(1, 2), d(0, 2) - d(2, 0), d(1, 0) - d(0, 1));
    return std::atan2(axis.Length() / 2, (d(0, 0) + d(1, 1) + d(2, 2) - 1) / 2);
}

// A fresh, initialised NAO model (not the process singleton).
class NaoFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(nao.Init());
        links = nao.GetLink();
    }

    Matrix linkPose(int id) const
    {
        Matrix m = links[id].R;
        m.SetPos(links[id].p);
        return m;
    }

    void setRoot(const Matrix& root)
    {
        links[Robot::JID_ROOT].R = root;
        links[Robot::JID_ROOT].p = root.Pos();
    }

    // Forward kinematics for the given leg angles with the root at `torso`.
    void poseLeg(const Matrix& torso, const int* ids, const float* angles)
    {
        setRoot(torso);
        for (int i = 0; i < 6; ++i)
            links[ids[i]].q = angles[i];
        nao.ForwardKinematics(Robot::JID_ROOT);
    }

    Nao nao;
    std::shared_ptr<Link[]> links;
};

#endif
