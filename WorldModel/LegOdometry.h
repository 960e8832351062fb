#ifndef WORLDMODEL_LEGODOMETRY_H
#define WORLDMODEL_LEGODOMETRY_H

#include "Math/Matrix.h"
#include "Math/Vector3f.h"

// Torso motion from one cycle to the next from the change of the feet: a
// foot that bears weight in both cycles stays put on the ground, so the
// torso moves by the opposite of what that foot moved in the torso frame.
class LegOdometry
{
public:
    // The feet of this cycle (body frame, from the joint angles) with the
    // vertical force on each, and the torso orientation (body to field) of
    // the last and of this cycle. `move` becomes the torso's motion in
    // field axes; false (and a zero move) when no foot bore weight in both
    // cycles, as in the air or after a Reset.
    bool Step(const Vector3f (&feet)[2], const float (&loads)[2], const Matrix& lastRotation, const Matrix& rotation,
              Vector3f& move);
    // The next step has nothing to compare with.
    void Reset() { mKnown = false; }

private:
    Vector3f mFeet[2];
    float mLoads[2] = {0.0f, 0.0f};
    bool mKnown = false;
};

#endif
