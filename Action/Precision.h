#ifndef ACTION_PRECISION_H
#define ACTION_PRECISION_H

// value truncated toward zero to `decimals` decimal places, in single
// precision. A result that truncates to zero is +0, never -0.
float Precision(float value, int decimals);

#endif
