#include "Action/JointServo.h"

#include "Math/MathFunctions.h"
#include "Utilities/Logger.h"

#include <cmath>

namespace
{
const float SERVO_GAIN = 10.0f;
const float MAX_SERVO_VELOCITY = 100.0f;
// Inside its limit the amplified servo acts on this multiple of the error.
const float AMPLIFICATION = 1.9f;
// Phase offset that starts a sine profile off its dead point, radians.
const float SINE_START_OFFSET = 0.018f;
// Scale of a sine profile's velocity per degree of its span.
const float SINE_SCALE = 0.1f;
// Spans below this, degrees, make a sine profile hold the joint.
const float SINE_MIN_SPAN = 0.0001f;

void stop(const JointArray& jointVelocities, int id) { jointVelocities[id] = 0.0f; }

// Wrapped error (degrees) of joint `id` toward targetDeg; false, with the
// joint stopped and the fault logged, for a negative limit or an error that
// is not finite.
bool servoError(const JointArray& jointAngles, const JointArray& jointVelocities, int id, float targetDeg,
                float limitDeg, float& errorDeg)
{
    if (limitDeg < 0.0f)
    {
        Logger()["ActionLog"] << "NaoAction ERROR: (CalculateVel) " << "maxVel < 0" << std::endl;
        stop(jointVelocities, id);
        return false;
    }
    const float error = targetDeg - gRadToDeg(jointAngles[id]);
    if (!std::isfinite(error))
    {
        Logger()["ActionLog"] << "NaoAction ERROR: (CalculateVel) " << "angle of joint " << id
                              << " is not finite" << std::endl;
        stop(jointVelocities, id);
        return false;
    }
    errorDeg = gNormalizeDeg(error);
    return true;
}

float velocityOf(float errorDeg, float gain)
{
    return gMin(gDegToRad(errorDeg) * gain, MAX_SERVO_VELOCITY);
}
}

void ServoJoint(const JointArray& jointAngles, const JointArray& jointVelocities, int id, float targetDeg,
                float limitDeg)
{
    float d;
    if (!servoError(jointAngles, jointVelocities, id, targetDeg, limitDeg, d))
        return;
    if (gAbs(d) > limitDeg)
        d = gSign(d) * limitDeg;
    jointVelocities[id] = velocityOf(d, SERVO_GAIN);
}

void ServoJointAmplified(const JointArray& jointAngles, const JointArray& jointVelocities, int id, float targetDeg,
                         float limitDeg)
{
    float d;
    if (!servoError(jointAngles, jointVelocities, id, targetDeg, limitDeg, d))
        return;
    if (gAbs(d) > limitDeg)
        d = gSign(d) * limitDeg;
    else
        d *= AMPLIFICATION;
    jointVelocities[id] = velocityOf(d, SERVO_GAIN);
}

void ServoJointWithGain(const JointArray& jointAngles, const JointArray& jointVelocities, int id, float targetDeg,
                        float gain)
{
    float d;
    if (servoError(jointAngles, jointVelocities, id, targetDeg, gain, d))
        jointVelocities[id] = velocityOf(d, gain);
}

void ServoJointSine(const JointArray& jointAngles, const JointArray& jointVelocities, int id, float startDeg,
                    float targetDeg)
{
    const float span = targetDeg - startDeg;
    const float current = gRadToDeg(jointAngles[id]);
    if (!std::isfinite(span) || !std::isfinite(current))
    {
        Logger()["ActionLog"] << "NaoAction ERROR: (CalculateVel) " << "angle of joint " << id
                              << " is not finite" << std::endl;
        stop(jointVelocities, id);
        return;
    }
    if (gAbs(span) < SINE_MIN_SPAN)
    {
        stop(jointVelocities, id);
        return;
    }
    const float phase = (current - startDeg) * gPI / span + SINE_START_OFFSET;
    jointVelocities[id] = span * std::sin(phase) * SINE_SCALE;
}
