#ifndef ROBOTMODEL_JOINTSENSE_H
#define ROBOTMODEL_JOINTSENSE_H

// Latest percept of a hinge joint; the angle is in degrees.
struct HingeJointSense
{
    float angle = 0.0f;
    float rate = 0.0f;
};

// Latest percept of a universal joint; angles in degrees.
struct UniversalJointSense
{
    float angle1 = 0.0f;
    float rate1 = 0.0f;
    float angle2 = 0.0f;
    float rate2 = 0.0f;
};

#endif
