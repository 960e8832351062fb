#ifndef MODULE_HEADMOTIONREQUEST_H
#define MODULE_HEADMOTIONREQUEST_H

#include <cstdint>

// Where the head shall point. The behaviour picks the type, the head control
// fills in the angles, the action control servos the head joints to them.
class HeadMotionRequest
{
public:
    enum HeadMotionType : int32_t
    {
        HM_INTELLIGENCE_MODE = 0,
        HM_AUTO_MODE = 1,
        HM_HAND_MODE = 2,
        HM_LOOK_FORWARD = 3,
        HM_LOOK_LEFT = 4,
        HM_LOOK_RIGHT = 5,
        HM_LOOK_AT_BALL = 6,
        HM_LOOK_AT_OUR_GOAL = 7,
        HM_LOOK_AT_OPP_GOAL = 8
    };

    // Head pitch target in degrees (joint 2).
    float tilt = 0.0f;
    // Neck yaw target in degrees (joint 3), positive to the robot's left.
    float pan = 0.0f;
    // A HeadMotionType; kept as a plain number because the head control must
    // cope with values outside the table.
    int32_t headMotionType = HM_AUTO_MODE;
};

#endif
