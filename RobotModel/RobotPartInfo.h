#ifndef ROBOTMODEL_ROBOTPARTINFO_H
#define ROBOTMODEL_ROBOTPARTINFO_H

#include "Math/Matrix.h"
#include "Math/Vector3f.h"
#include <string>

// Pose of one body part's centre of mass. Part ids equal link ids.
struct RobotPartInfo
{
    std::string name;
    Vector3f pos;        // centre of mass for the last root pose
    Matrix matrix;       // part orientation with pos as translation
    Vector3f localPos;   // the same with the root at the identity pose
    Matrix localMatrix;  // orientation only; its translation is not maintained
};

#endif
