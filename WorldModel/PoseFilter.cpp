#include "WorldModel/PoseFilter.h"

#include <Eigen/Cholesky>

namespace
{
// Square Mahalanobis distance of a measurement that still counts as the
// same place (three coordinates: about 1 in 10000 of the true ones lie
// beyond it).
const double GATE = 21.1;
}

PoseFilter::PoseFilter() : mCovariance(Eigen::Matrix3d::Identity()) {}

void PoseFilter::Reset(const Pose2D& pose, const Eigen::Matrix3d& covariance)
{
    mPose = pose;
    mCovariance = covariance;
    mInitialised = true;
}

void PoseFilter::Clear()
{
    mInitialised = false;
}

void PoseFilter::Predict(const Vector2f& move, float turn, const Eigen::Matrix3d& noise)
{
    mPose.position += move;
    mPose.heading = gNormalizeRad(mPose.heading + turn);
    // The move was turned into field axes with the uncertain heading.
    Eigen::Matrix3d jacobian = Eigen::Matrix3d::Identity();
    jacobian(0, 2) = -move.y();
    jacobian(1, 2) = move.x();
    mCovariance = jacobian * mCovariance * jacobian.transpose() + noise;
}

bool PoseFilter::Update(const Pose2D& measured, const Eigen::Matrix3d& covariance)
{
    const Eigen::Vector3d innovation(measured.position.x() - mPose.position.x(),
                                     measured.position.y() - mPose.position.y(),
                                     gNormalizeRad(measured.heading - mPose.heading));
    // Both covariances are small (millimetres, tenths of a degree): an
    // inverse that tests the determinant against a fixed threshold would
    // take their sum for singular.
    const Eigen::LDLT<Eigen::Matrix3d> sum(mCovariance + covariance);
    if (sum.info() != Eigen::Success || !sum.isPositive() || innovation.dot(sum.solve(innovation)) > GATE)
        return false;
    // P (P + R)^-1, from the solve of (P + R) x = P: both are symmetric.
    const Eigen::Matrix3d gain = sum.solve(mCovariance).transpose();
    const Eigen::Vector3d correction = gain * innovation;
    mPose.position += Vector2f(static_cast<float>(correction.x()), static_cast<float>(correction.y()));
    mPose.heading = gNormalizeRad(mPose.heading + static_cast<float>(correction.z()));
    // Joseph form: stays symmetric and positive with rounding.
    const Eigen::Matrix3d keep = Eigen::Matrix3d::Identity() - gain;
    mCovariance = keep * mCovariance * keep.transpose() + gain * covariance * gain.transpose();
    return true;
}

float PoseFilter::GetPositionSigma() const
{
    return static_cast<float>(std::sqrt(mCovariance(0, 0) + mCovariance(1, 1)));
}
