#ifndef BEHAVIORCONTROL_LINECROSSING_H
#define BEHAVIORCONTROL_LINECROSSING_H

#include "Math/Vector2f.h"

// The y at which the line through p and q crosses the line x = const.
// When p and q (nearly) share their x the line runs along x = const and
// crosses nowhere, or everywhere: the result is then `parallel`.
float LineCrossingY(const Vector2f& p, const Vector2f& q, float x, float parallel);

#endif
