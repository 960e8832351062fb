#ifndef WORLDMODEL_BALL_H
#define WORLDMODEL_BALL_H

#include "WorldModel/DynamicObject.h"

// The ball: the last sighting in polar and body coordinates, its field
// position with history and velocity, and an octagon around it as obstacle.
class Ball : public DynamicObject
{
public:
    static const Vector3f DefaultPoint[8];

    Ball();

    void SetBallDistance(double distance) { mDistance = distance; }
    void SetBallTheta(double theta) { mTheta = theta; }
    void SetBallPhi(double phi) { mPhi = phi; }
    void SetBallLocalPos(const Vector3f& pos) { mLocalPos = pos; }
    double GetBallDistance() const { return mDistance; }
    double GetBallTheta() const { return mTheta; }
    double GetBallPhi() const { return mPhi; }
    const Vector3f& GetBallLocalPos() const { return mLocalPos; }
    const Vector3f& GetBallPosByCommunication() const { return mHearPos; }

    // A sighting at field position `pos`.
    void setPos(const Vector3f& pos);
    // Once per cycle, after any sighting.
    void renew();

    Vector3f mLocalPos;
    double mDistance = 0.0;
    double mTheta = 0.0;
    double mPhi = 0.0;

private:
    void updateArea();
};

#endif
