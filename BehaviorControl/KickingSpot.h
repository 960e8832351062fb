#ifndef BEHAVIORCONTROL_KICKINGSPOT_H
#define BEHAVIORCONTROL_KICKINGSPOT_H

#include "Math/Matrix.h"
#include "Math/Vector2f.h"
#include "Math/Vector3f.h"

// Where the ball lies in front of a foot: its nearest point `ahead` metres
// ahead of the foot's front edge, its centre `inward` metres from the
// foot's middle line toward the other foot. The long kick's sets give the
// place they kick from as their Ball row in these terms.
struct BallAtFoot
{
    float ahead = 0.0f;
    float inward = 0.0f;
};

// Where the ball lies in front of the left or the right foot. `foot` is
// the pose of the foot's body (its forward axis the second column, its
// right the first, as the robot model's chain frame has them) and `ball`
// the ball's centre, both in the same frame; the offsets are taken in the
// plane of the sole, so a tilted torso does not bend them.
BallAtFoot BallInFrontOf(const Matrix& foot, bool left, const Vector3f& ball);

// The field point midway between the middles of the feet of a robot
// standing with its feet side by side and facing headingDeg when the ball
// (field) lies at `wanted` in front of its left or right foot.
Vector2f FeetSpotFor(const Vector2f& ball, float headingDeg, bool left, const BallAtFoot& wanted);

#endif
