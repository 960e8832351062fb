#ifndef WORLDMODEL_POSEFILTER_H
#define WORLDMODEL_POSEFILTER_H

#include "WorldModel/Pose2D.h"
#include <Eigen/Core>

// Kalman filter on the planar torso pose (x, y, heading): carried forward
// by the own motion every cycle and corrected by the poses the views give.
class PoseFilter
{
public:
    PoseFilter();

    // Starts over from a pose known with `covariance`.
    void Reset(const Pose2D& pose, const Eigen::Matrix3d& covariance);
    // Forgets the pose: the filter holds none until the next Reset.
    void Clear();
    bool IsInitialised() const { return mInitialised; }

    // Moves the pose by `move` (field axes, worked out with the filtered
    // heading) and turns it by `turn` (radians); `noise` is the covariance
    // this motion adds.
    void Predict(const Vector2f& move, float turn, const Eigen::Matrix3d& noise);
    // Fuses a measured pose. False, and nothing changed, when the
    // measurement is too far from the filtered pose, given both
    // uncertainties, to be a view of the same place.
    bool Update(const Pose2D& measured, const Eigen::Matrix3d& covariance);

    const Pose2D& GetPose() const { return mPose; }
    const Eigen::Matrix3d& GetCovariance() const { return mCovariance; }
    // One standard deviation of the position, both axes together (m).
    float GetPositionSigma() const;

private:
    Pose2D mPose;
    Eigen::Matrix3d mCovariance;
    bool mInitialised = false;
};

#endif
