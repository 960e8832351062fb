#ifndef ROBOTMODEL_LINK_H
#define ROBOTMODEL_LINK_H

#include "Math/Matrix.h"
#include "Math/Vector3f.h"
#include <string>

// One link of the kinematic tree together with the joint that moves it.
// Tree fields hold link ids; 0 means "none".
struct Link
{
    std::string name;     // perceptor name of the joint
    std::string effector; // effector name of the joint
    int twin = 0;         // second axis of a universal joint (0: hinge)
    int sister = 0;       // next link with the same mother
    int child = 0;        // first child link
    int mother = 0;       // parent link
    Vector3f a;           // joint axis in the link frame at q = 0
    Vector3f b;           // joint position relative to the mother joint, mother frame
    Vector3f c;           // centre of mass in the link frame
    float q = 0.0f;       // joint angle (rad)
    float dq = 0.0f;      // joint velocity (rad/s)
    float m = 0.0f;       // mass (kg)
    Vector3f p;           // joint position, chain frame
    Matrix R;             // link orientation, chain frame
    Vector3f v;           // linear velocity
    Vector3f w;           // angular velocity
};

#endif
