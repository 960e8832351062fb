#include "WorldModel/PoseRefinement.h"

#include "WorldModel/FieldLines.h"
#include <Eigen/Cholesky>
#include <Eigen/Eigenvalues>
#include <iterator>

namespace
{
// Line matching is tightened round by round as the pose gets better:
// distance of the seen ends from the field line (m) and angle (rad).
struct MatchTolerance
{
    float distance;
    float angle;
};
const MatchTolerance ROUNDS[] = {{1.0f, 0.35f}, {0.4f, 0.2f}, {0.2f, 0.12f}};
const int STEPS_PER_ROUND = 4;
// A step below this (m, rad) ends a round early.
const double CONVERGED = 1e-4;
// Residuals beyond this many standard deviations weigh less (Huber), so
// that one wrong match cannot pull the whole fit.
const double HUBER = 2.5;
// A fit is only a pose when every coordinate is this well known (one
// standard deviation) and the residuals agree with the noise.
const double MAX_POSITION_SIGMA = 0.25;
const double MAX_HEADING_SIGMA = 0.05;
const double MAX_MEAN_SQUARE_ERROR = 9.0;
// Smallest eigenvalue of the normal matrix, relative to the largest, of
// a pose that the observations fix at all.
const double SINGULAR = 1e-12;

Vector2f turnedLeft(const Vector2f& v)
{
    return Vector2f(-v.y(), v.x());
}

// Weight of a residual of `error` standard deviations, per unit variance.
double robustWeight(double error)
{
    return error <= HUBER ? 1.0 : HUBER / error;
}
}

PoseRefinement::PoseRefinement(const FieldLines& lines, const SeenPointNoise& noise)
    : mFieldLines(lines), mNoise(noise), mCovariance(Eigen::Matrix3d::Identity())
{
}

void PoseRefinement::Clear()
{
    mLandmarks.clear();
    mLines.clear();
    mMatchedLines = 0;
}

void PoseRefinement::AddLandmark(const Vector2f& field, const Vector2f& seen, float distance)
{
    mLandmarks.push_back({field, seen, mNoise.Sigma(distance)});
}

void PoseRefinement::AddLine(const Vector2f& seenA, float distanceA, const Vector2f& seenB, float distanceB)
{
    mLines.push_back({{seenA, seenB}, {mNoise.Sigma(distanceA), mNoise.Sigma(distanceB)}, -1});
}

void PoseRefinement::MatchLines(float maxDistance, float maxAngle)
{
    mMatchedLines = 0;
    for (Line& line : mLines)
    {
        line.match = mFieldLines.Match(mPose.ToField(line.seen[0]), mPose.ToField(line.seen[1]), maxDistance, maxAngle);
        if (line.match >= 0)
            ++mMatchedLines;
    }
}

int PoseRefinement::CountStrayLines(const Pose2D& pose) const
{
    const MatchTolerance& loosest = ROUNDS[0];
    int stray = 0;
    for (const Line& line : mLines)
        if (mFieldLines.Match(pose.ToField(line.seen[0]), pose.ToField(line.seen[1]), loosest.distance, loosest.angle) < 0)
            ++stray;
    return stray;
}

void PoseRefinement::Accumulate(Eigen::Matrix3d& normal, Eigen::Vector3d& gradient, int& residuals,
                                double& squareSum) const
{
    normal.setZero();
    gradient.setZero();
    residuals = 0;
    squareSum = 0.0;
    auto add = [&](const Eigen::Vector3d& jacobian, double residual, double sigma) {
        const double error = std::abs(residual) / sigma;
        const double weight = robustWeight(error) / (sigma * sigma);
        normal.noalias() += weight * jacobian * jacobian.transpose();
        gradient.noalias() += weight * residual * jacobian;
        squareSum += weight * residual * residual;
        ++residuals;
    };
    for (const Landmark& landmark : mLandmarks)
    {
        // Field position the pose gives the seen landmark, minus the true one.
        const Vector2f turned = mPose.Rotate(landmark.seen);
        const Vector2f error = mPose.position + turned - landmark.field;
        const Vector2f dHeading = turnedLeft(turned);
        add(Eigen::Vector3d(1.0, 0.0, dHeading.x()), error.x(), landmark.sigma);
        add(Eigen::Vector3d(0.0, 1.0, dHeading.y()), error.y(), landmark.sigma);
    }
    const std::vector<FieldLine>& fieldLines = mFieldLines.GetLines();
    for (const Line& line : mLines)
    {
        if (line.match < 0)
            continue;
        const FieldLine& target = fieldLines[line.match];
        for (int end = 0; end < 2; ++end)
        {
            // Distance of the seen end from the field line, along its normal.
            const Vector2f turned = mPose.Rotate(line.seen[end]);
            const double error = target.normal.Dot(mPose.position + turned) - target.offset;
            add(Eigen::Vector3d(target.normal.x(), target.normal.y(), target.normal.Dot(turnedLeft(turned))), error,
                line.sigma[end]);
        }
    }
}

bool PoseRefinement::Refine(const Pose2D& start)
{
    mPose = start;
    Eigen::Matrix3d normal;
    Eigen::Vector3d gradient;
    int residuals = 0;
    double squareSum = 0.0;
    for (const MatchTolerance& round : ROUNDS)
    {
        MatchLines(round.distance, round.angle);
        for (int step = 0; step < STEPS_PER_ROUND; ++step)
        {
            Accumulate(normal, gradient, residuals, squareSum);
            const Eigen::LDLT<Eigen::Matrix3d> solver(normal);
            if (solver.info() != Eigen::Success || !solver.isPositive())
                return false;
            const Eigen::Vector3d delta = solver.solve(-gradient);
            if (!delta.allFinite())
                return false;
            mPose.position += Vector2f(static_cast<float>(delta.x()), static_cast<float>(delta.y()));
            mPose.heading = gNormalizeRad(mPose.heading + static_cast<float>(delta.z()));
            if (delta.cwiseAbs().maxCoeff() < CONVERGED)
                break;
        }
    }
    const MatchTolerance& last = ROUNDS[std::size(ROUNDS) - 1];
    MatchLines(last.distance, last.angle);
    Accumulate(normal, gradient, residuals, squareSum);
    // A direction the observations do not constrain has a vanishing
    // eigenvalue, which the solver above merely steps around.
    Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> eigen;
    eigen.computeDirect(normal);
    const Eigen::Vector3d& values = eigen.eigenvalues();
    if (residuals <= 3 || !(values(0) > SINGULAR * values(2)))
        return false;
    mCovariance = eigen.eigenvectors() * values.cwiseInverse().asDiagonal() * eigen.eigenvectors().transpose();
    mMeanSquareError = squareSum / (residuals - 3);
    return mCovariance.allFinite() && std::sqrt(mCovariance(0, 0) + mCovariance(1, 1)) < MAX_POSITION_SIGMA
           && std::sqrt(mCovariance(2, 2)) < MAX_HEADING_SIGMA && mMeanSquareError < MAX_MEAN_SQUARE_ERROR;
}
