#ifndef WORLDMODEL_SEENLINE_H
#define WORLDMODEL_SEENLINE_H

#include "Math/Vector3f.h"

// The visible part of one field line as the camera reported it: its two end
// points, each as (distance, horizontal angle, vertical angle) in degrees
// and, once the camera pose of the cycle is known, in body coordinates.
// The end points are where the line leaves the field of view, so only
// their lying on the line says something about the own pose.
struct SeenLine
{
    Vector3f polar[2];
    Vector3f localPos[2];
};

#endif
