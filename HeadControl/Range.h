#ifndef HEADCONTROL_RANGE_H
#define HEADCONTROL_RANGE_H

// A closed interval that clips values into itself.
template <class T>
class Range
{
public:
    Range() : min(T()), max(T()) {}
    Range(T min, T max) : min(min), max(max) {}

    T limit(T x) const { return x < min ? min : (x > max ? max : x); }

    T min;
    T max;
};

#endif
