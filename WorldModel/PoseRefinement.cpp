#include "WorldModel/PoseRefinement.h"

#include "WorldModel/FieldLines.h"
#include <Eigen/Cholesky>
#include <Eigen/Eigenvalues>

namespace
{
// How far a seen line may lie from the field line it is matched to:
// distance of its ends (m) and angle (rad); loosely around a rough start,
// tightly once the pose is close.
struct MatchTolerance
{
    float distance;
    float angle;
};
const MatchTolerance LOOSE = {1.0f, 0.35f};
const MatchTolerance TIGHT = {0.3f, 0.15f};
const std::size_t LANDMARKS_FOR_TIGHT_MATCH = 3;
const int STEPS_PER_ROUND = 4;
// A step below this (m, rad) ends a round early.
const double CONVERGED = 1e-3;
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
        line.match = maxDistance > 0.0f ? mFieldLines.Match(mPose.ToField(line.seen[0]), mPose.ToField(line.seen[1]),
                                                            maxDistance, maxAngle)
                                        : -1;
        if (line.match >= 0)
            ++mMatchedLines;
    }
}

int PoseRefinement::CountStrayLines(const Pose2D& pose) const
{
    int stray = 0;
    for (const Line& line : mLines)
        if (mFieldLines.Match(pose.ToField(line.seen[0]), pose.ToField(line.seen[1]), LOOSE.distance, LOOSE.angle) < 0)
            ++stray;
    return stray;
}

void PoseRefinement::Accumulate(Eigen::Matrix3d& normal, Eigen::Vector3d& gradient, int& residuals,
                                double& squareSum) const
{
    // The upper triangle of the symmetric normal matrix, summed in scalars:
    // this runs for every seen point in every step.
    double h00 = 0.0, h01 = 0.0, h02 = 0.0, h11 = 0.0, h12 = 0.0, h22 = 0.0;
    double g0 = 0.0, g1 = 0.0, g2 = 0.0;
    residuals = 0;
    squareSum = 0.0;
    auto add = [&](double dx, double dy, double dHeading, double residual, double sigma) {
        const double weight = robustWeight(std::abs(residual) / sigma) / (sigma * sigma);
        const double wx = weight * dx;
        const double wy = weight * dy;
        const double wh = weight * dHeading;
        h00 += wx * dx;
        h01 += wx * dy;
        h02 += wx * dHeading;
        h11 += wy * dy;
        h12 += wy * dHeading;
        h22 += wh * dHeading;
        g0 += wx * residual;
        g1 += wy * residual;
        g2 += wh * residual;
        squareSum += weight * residual * residual;
        ++residuals;
    };
    // The seen points turned into field axes; the heading derivative of a
    // turned vector is the vector turned left.
    const float c = gCos(mPose.heading);
    const float s = gSin(mPose.heading);
    auto turn = [c, s](const Vector2f& v) { return Vector2f(c * v.x() - s * v.y(), s * v.x() + c * v.y()); };
    for (const Landmark& landmark : mLandmarks)
    {
        // Field position the pose gives the seen landmark, minus the true one.
        const Vector2f turned = turn(landmark.seen);
        const Vector2f error = mPose.position + turned - landmark.field;
        add(1.0, 0.0, -turned.y(), error.x(), landmark.sigma);
        add(0.0, 1.0, turned.x(), error.y(), landmark.sigma);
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
            const Vector2f turned = turn(line.seen[end]);
            const double error = target.normal.Dot(mPose.position + turned) - target.offset;
            add(target.normal.x(), target.normal.y(), target.normal.Dot(turnedLeft(turned)), error, line.sigma[end]);
        }
    }
    normal << h00, h01, h02, h01, h11, h12, h02, h12, h22;
    gradient << g0, g1, g2;
}

bool PoseRefinement::Step(Eigen::Matrix3d& normal, Eigen::Vector3d& gradient, int& residuals, double& squareSum)
{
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
    return true;
}

bool PoseRefinement::Refine(const Pose2D& start)
{
    mPose = start;
    Eigen::Matrix3d normal;
    Eigen::Vector3d gradient;
    int residuals = 0;
    double squareSum = 0.0;
    // Three landmarks place the robot well enough by themselves to match
    // the lines tightly at once; otherwise they are matched loosely first,
    // around the given start.
    if (mLandmarks.size() >= LANDMARKS_FOR_TIGHT_MATCH)
        MatchLines(0.0f, 0.0f);
    else
        MatchLines(LOOSE.distance, LOOSE.angle);
    if (!Step(normal, gradient, residuals, squareSum))
        return false;
    MatchLines(TIGHT.distance, TIGHT.angle);
    if (!Step(normal, gradient, residuals, squareSum))
        return false;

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
