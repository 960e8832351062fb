#ifndef WORLDMODEL_TILTREFINEMENT_H
#define WORLDMODEL_TILTREFINEMENT_H

#include "Math/Matrix.h"
#include "WorldModel/PoseRefinement.h"
#include <vector>

// Least-squares fit of the torso's pitch, roll and height to the heights of
// what one view shows: landmarks at their known heights and the points of
// field lines on the ground. Heading and position do not change the height
// of a seen point, so this fit needs neither; it levels the view for the
// planar fit.
class TiltRefinement
{
public:
    explicit TiltRefinement(const SeenPointNoise& noise);

    void Clear() { mPoints.clear(); }
    // A point seen at `body` (body coordinates) whose field height is known.
    void AddPoint(const Vector3f& body, float fieldHeight, float distance);

    // Gauss-Newton from the given pitch, roll (radians) and torso height,
    // which also hold as a weak guess where the points leave some of them
    // open (too few, or all in one direction).
    void Refine(float pitch, float roll, float height);

    float GetPitch() const { return mPitch; }
    float GetRoll() const { return mRoll; }
    float GetHeight() const { return mHeight; }
    // The rotation of pitch and roll: body coordinates to levelled ones.
    Matrix GetTilt() const { return Matrix::GetRotationY(mPitch) * Matrix::GetRotationX(mRoll); }

private:
    struct Point
    {
        Vector3f body;
        float fieldHeight;
        float sigma;
    };

    SeenPointNoise mNoise;
    std::vector<Point> mPoints;
    float mPitch = 0.0f;
    float mRoll = 0.0f;
    float mHeight = 0.0f;
};

#endif
