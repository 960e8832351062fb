#include "WorldModel/TiltRefinement.h"

#include <Eigen/Cholesky>

namespace
{
const int STEPS = 4;
const double CONVERGED = 1e-5;
// Residuals beyond this many standard deviations weigh less (Huber).
const double HUBER = 2.5;
// How far the starting guess may be off: it decides only what the points
// leave open.
const double GUESS_ANGLE_SIGMA = 0.02; // radians
const double GUESS_HEIGHT_SIGMA = 10.0; // m
}

TiltRefinement::TiltRefinement(const SeenPointNoise& noise) : mNoise(noise) {}

void TiltRefinement::AddPoint(const Vector3f& body, float fieldHeight, float distance)
{
    mPoints.push_back({body, fieldHeight, mNoise.Sigma(distance)});
}

void TiltRefinement::Refine(float pitch, float roll, float height)
{
    mPitch = pitch;
    mRoll = roll;
    mHeight = height;
    const Eigen::Vector3d guess(pitch, roll, height);
    const Eigen::Vector3d guessWeight(1.0 / (GUESS_ANGLE_SIGMA * GUESS_ANGLE_SIGMA),
                                      1.0 / (GUESS_ANGLE_SIGMA * GUESS_ANGLE_SIGMA),
                                      1.0 / (GUESS_HEIGHT_SIGMA * GUESS_HEIGHT_SIGMA));
    for (int step = 0; step < STEPS; ++step)
    {
        const Eigen::Vector3d current(mPitch, mRoll, mHeight);
        Eigen::Matrix3d normal = guessWeight.asDiagonal();
        Eigen::Vector3d gradient = guessWeight.cwiseProduct(current - guess);
        const double cp = std::cos(mPitch);
        const double sp = std::sin(mPitch);
        const double cr = std::cos(mRoll);
        const double sr = std::sin(mRoll);
        for (const Point& point : mPoints)
        {
            // Height of the point above the torso once pitch and roll are
            // undone, and what the field says it is.
            const Vector3f& l = point.body;
            const double rolled = sr * l.y() + cr * l.z();
            const double residual = -sp * l.x() + cp * rolled + mHeight - point.fieldHeight;
            const Eigen::Vector3d jacobian(-cp * l.x() - sp * rolled, cp * (cr * l.y() - sr * l.z()), 1.0);
            const double error = std::abs(residual) / point.sigma;
            const double weight = (error <= HUBER ? 1.0 : HUBER / error) / (point.sigma * point.sigma);
            normal.noalias() += weight * jacobian * jacobian.transpose();
            gradient.noalias() += weight * residual * jacobian;
        }
        const Eigen::Vector3d delta = normal.ldlt().solve(-gradient);
        if (!delta.allFinite())
            return;
        mPitch += static_cast<float>(delta.x());
        mRoll += static_cast<float>(delta.y());
        mHeight += static_cast<float>(delta.z());
        if (delta.cwiseAbs().maxCoeff() < CONVERGED)
            return;
    }
}
