#include "Action/Precision.h"

#include <cmath>

float Precision(float value, int decimals)
{
    const float p = std::pow(10.0f, static_cast<float>(decimals));
    // std::trunc instead of a cast to int: same result, but no overflow for
    // values beyond the int range. Adding +0 turns -0 into 0.
    return std::trunc(value * p) / p + 0.0f;
}
