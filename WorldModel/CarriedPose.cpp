#include "WorldModel/WorldModel.h"

#include "RobotModel/Geometry.h"
#include "RobotModel/Nao.h"
#include "Utilities/Logger.h"
#include "Utilities/StaticModule.h"

// The own pose carried through the cycles between views (and through views
// that give none): the gyro turns the torso, the feet move it, and the pose
// filter keeps track of how uncertain that makes the pose.

namespace
{
const float CYCLE_SECONDS = 0.02f;

float square(float v)
{
    return v * v;
}
}

bool WorldModel::KnowsPose() const
{
    return mPoseFilter.IsInitialised() && mPoseFilter.GetPositionSigma() < mLocalizationSettings.lostPosition;
}

void WorldModel::CarryPose()
{
    const Matrix last = mRobotMatrix;
    Matrix turned = last;
    turned.SetPos(Vector3f());
    // The gyro reports the torso's turn rate in the robot model's frame.
    const Vector3f rate = mSelf->mFromChainFrame.Rotate(mSelf->mGyroAngularVel);
    const float angle = gDegToRad(rate.Length()) * CYCLE_SECONDS;
    if (angle > 0.0f)
        turned = turned * Rodrigues(rate.Normalized(), angle);

    // The feet relative to the torso from this cycle's joint angles.
    const auto parts = StaticModule<Nao>::getInstance().GetRobotPartInfo();
    const Vector3f feet[2] = {mSelf->mFromChainFrame.Rotate(parts[Nao::LEFT_LEG_IDS[5]].localPos),
                              mSelf->mFromChainFrame.Rotate(parts[Nao::RIGHT_LEG_IDS[5]].localPos)};
    const float loads[2] = {mSelf->mLFForce.z(), mSelf->mRFForce.z()};
    Vector3f move;
    const bool supported = mLegOdometry.Step(feet, loads, last, turned, move);
    // The height is left to the views: the feet's small vertical errors
    // would add up from step to step.
    move.z() = 0.0f;
    turned.SetPos(last.Pos() + move);
    mRobotMatrix = turned;
    if (!mPoseFilter.IsInitialised())
        return;
    const float turn = gNormalizeRad(headingOf(turned) - headingOf(last));
    mPoseFilter.Predict(move.xy(), turn, MotionNoise(move, turn, supported));
    Logger()["ActionLog"] << "WorldModel::CarryPose-->move: " << move << " turn: " << gRadToDeg(turn)
                          << " sigma: " << mPoseFilter.GetPositionSigma() << std::endl;
}

Eigen::Matrix3d WorldModel::MotionNoise(const Vector3f& move, float turn, bool supported) const
{
    const LocalizationSettings& settings = mLocalizationSettings;
    float position = square(settings.stillPosition) + square(settings.stepShare * move.xy().Length());
    if (!supported)
        position += square(settings.unsupportedPosition);
    const float heading = square(settings.stillHeading) + square(settings.turnShare * turn);
    return Eigen::Vector3d(position, position, heading).asDiagonal();
}
