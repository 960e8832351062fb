#ifndef WORLDMODEL_LOCALIZATIONSETTINGS_H
#define WORLDMODEL_LOCALIZATIONSETTINGS_H

#include "WorldModel/PoseRefinement.h"

// Noise figures of localization, read from "/Vorant/WorldModel/Localization".
// Sigmas are one standard deviation; distances in metres, angles in
// degrees as written in the configuration, radians once read.
struct LocalizationSettings
{
    // A point the camera reports, across the line of sight.
    SeenPointNoise seenPoint;
    // Added to what one view's fit claims: errors that all points of a
    // view share (head and camera pose), which more points do not reduce.
    float viewPosition = 0.0f;
    float viewHeading = 0.0f;
    // Added by the own motion per cycle: a share of each step and turn,
    // and a little more even standing still.
    float stepShare = 0.0f;
    float turnShare = 0.0f;
    float stillPosition = 0.0f;
    float stillHeading = 0.0f;
    // Per cycle in which no foot bore the weight (in the air, falling).
    float unsupportedPosition = 0.0f;
    // The carried pose is no longer known beyond this uncertainty.
    float lostPosition = 0.0f;

    static LocalizationSettings FromConfiguration();
};

#endif
