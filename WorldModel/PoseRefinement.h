#ifndef WORLDMODEL_POSEREFINEMENT_H
#define WORLDMODEL_POSEREFINEMENT_H

#include "WorldModel/Pose2D.h"
#include <Eigen/Core>
#include <vector>

class FieldLines;

// How far off the server's report of a seen point may be, as one standard
// deviation across the line of sight: a base plus a share of the distance
// (the angles are what carries the noise, so the error grows with it).
struct SeenPointNoise
{
    float base = 0.0f;      // metres
    float perMetre = 0.0f;  // metres per metre of distance

    float Sigma(float distance) const { return base + perMetre * distance; }
};

// Weighted least-squares fit of the planar torso pose to what one view
// shows: landmarks, whose field positions are known, and the end points of
// seen field lines, which must lie on the field line they are matched to.
// Seen points are given in the torso's levelled frame (body coordinates
// turned by the torso's roll and pitch), so that only the heading lies
// between them and the field axes.
class PoseRefinement
{
public:
    PoseRefinement(const FieldLines& lines, const SeenPointNoise& noise);

    void Clear();
    void AddLandmark(const Vector2f& field, const Vector2f& seen, float distance);
    void AddLine(const Vector2f& seenA, float distanceA, const Vector2f& seenB, float distanceB);
    int GetLandmarkCount() const { return static_cast<int>(mLandmarks.size()); }

    // Gauss-Newton from `start` in two rounds: the landmarks alone (three
    // or more) or with the lines matched loosely, then with the lines
    // matched anew and tightly. False when what was seen does not fix all
    // three coordinates, or does not agree within the noise; the pose found
    // is kept either way.
    bool Refine(const Pose2D& start);

    // Seen lines that lie on no field line, even roughly, at `pose`.
    int CountStrayLines(const Pose2D& pose) const;

    const Pose2D& GetPose() const { return mPose; }
    // Covariance of x, y and heading (radians) of the fitted pose.
    const Eigen::Matrix3d& GetCovariance() const { return mCovariance; }
    int GetMatchedLines() const { return mMatchedLines; }
    // Weighted mean square of the residuals in units of their noise.
    double GetMeanSquareError() const { return mMeanSquareError; }

private:
    struct Landmark
    {
        Vector2f field;
        Vector2f seen;
        float sigma;
    };
    struct Line
    {
        Vector2f seen[2];
        float sigma[2];
        int match;
    };

    // Matches every seen line at the current pose; a zero distance leaves
    // them all unmatched.
    void MatchLines(float maxDistance, float maxAngle);
    // Gauss-Newton steps with the current matches, until they get small.
    bool Step(Eigen::Matrix3d& normal, Eigen::Vector3d& gradient, int& residuals, double& squareSum);
    // Normal equations of the residuals at the current pose; the number
    // of scalar residuals and their weighted square sum come back too.
    void Accumulate(Eigen::Matrix3d& normal, Eigen::Vector3d& gradient, int& residuals, double& squareSum) const;

    const FieldLines& mFieldLines;
    SeenPointNoise mNoise;
    std::vector<Landmark> mLandmarks;
    std::vector<Line> mLines;
    Pose2D mPose;
    Eigen::Matrix3d mCovariance;
    int mMatchedLines = 0;
    double mMeanSquareError = 0.0;
};

#endif
