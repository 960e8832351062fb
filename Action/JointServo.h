#ifndef ACTION_JOINTSERVO_H
#define ACTION_JOINTSERVO_H

#include "Module/JointArray.h"

// Proportional servo of one joint toward a target angle, shared by the action
// control and every engine that drives joints on the common arrays: the angle
// error (degrees, wrapped into [-180, 180], clipped to +-limit) times a gain
// of 10 per second gives the joint's velocity in radians per second, capped
// at 100 on the positive side. A negative limit, or a target or current angle
// that is not finite, stops the joint and is logged.
void ServoJoint(const JointArray& jointAngles, const JointArray& jointVelocities, int id, float targetDeg,
                float limitDeg);

#endif
