#include "Action/JointServo.h"

#include "Math/MathFunctions.h"
#include "Utilities/Logger.h"

#include <cmath>

namespace
{
const float SERVO_GAIN = 10.0f;
const float MAX_SERVO_VELOCITY = 100.0f;
}

void ServoJoint(const JointArray& jointAngles, const JointArray& jointVelocities, int id, float targetDeg,
                float limitDeg)
{
    if (limitDeg < 0.0f)
    {
        Logger()["ActionLog"] << "NaoAction ERROR: (CalculateVel) " << "maxVel < 0" << std::endl;
        jointVelocities[id] = 0.0f;
        return;
    }

    const float error = targetDeg - gRadToDeg(jointAngles[id]);
    if (!std::isfinite(error))
    {
        Logger()["ActionLog"] << "NaoAction ERROR: (CalculateVel) " << "angle of joint " << id
                              << " is not finite" << std::endl;
        jointVelocities[id] = 0.0f;
        return;
    }

    float d = gNormalizeDeg(error);
    if (gAbs(d) > limitDeg)
        d = gSign(d) * limitDeg;
    jointVelocities[id] = gMin(gDegToRad(d) * SERVO_GAIN, MAX_SERVO_VELOCITY);
}
