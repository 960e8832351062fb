#ifndef ACTION_JOINTSERVO_H
#define ACTION_JOINTSERVO_H

#include "Module/JointArray.h"

// Servos of one joint on the arrays the action control shares with its
// engines: each writes jointVelocities[id] (radians per second) from
// jointAngles[id] and a target in degrees. Errors are wrapped into
// [-180, 180] degrees. A negative limit or gain, or an angle that is not
// finite, stops the joint and is logged.

// Proportional servo: the error, clipped to +-limit, times a gain of 10 per
// second, capped at 100 on the positive side.
void ServoJoint(const JointArray& jointAngles, const JointArray& jointVelocities, int id, float targetDeg,
                float limitDeg);

// As ServoJoint, but an error within the limit counts 1.9 times, so small
// errors close faster; at the limit the clipped error is not amplified.
void ServoJointAmplified(const JointArray& jointAngles, const JointArray& jointVelocities, int id, float targetDeg,
                         float limitDeg);

// The unclipped error times `gain` per second, capped at 100 on the positive
// side. A gain of 0 holds the joint still.
void ServoJointWithGain(const JointArray& jointAngles, const JointArray& jointVelocities, int id, float targetDeg,
                        float gain);

// Sine profile from startDeg to targetDeg: slow off the start, fastest
// half-way, settling on the target, |span| * sin(progress * pi + 0.018) * 0.1
// with progress 0 at the start and 1 at the target. A span below 0.0001
// degrees holds the joint still.
void ServoJointSine(const JointArray& jointAngles, const JointArray& jointVelocities, int id, float startDeg,
                    float targetDeg);

#endif
