#ifndef WORLDMODEL_VISIONSENSE_H
#define WORLDMODEL_VISIONSENSE_H

#include "Math/Vector3f.h"

// What the camera reported about one object. A negative distance means the
// object was not seen in this cycle; the positions then keep the values of
// the last sighting.
struct VisionSense
{
    double distance = -1000.0;
    double theta = -1000.0; // horizontal angle, degrees
    double phi = -1000.0;   // vertical angle, degrees
    Vector3f localPos;      // body coordinates
    Vector3f globalPos;     // field position, landmarks only
    Vector3f cameraPos;     // camera frame
};

#endif
