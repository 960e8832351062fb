#ifndef WORLDMODEL_FIELDLINES_H
#define WORLDMODEL_FIELDLINES_H

#include "Math/Vector2f.h"
#include <vector>

class FieldInfo;

// One straight field marking, with what matching a seen line needs.
struct FieldLine
{
    Vector2f begin;
    Vector2f end;
    Vector2f direction; // unit, from begin to end
    Vector2f normal;    // unit, the direction turned to the left
    float offset;       // normal . p for every point p of the line
    float length;
};

// The field markings the server reports as lines: the four outer lines,
// the halfway line, the three lines of each penalty area and the segments
// of the centre circle, all from the field dimensions.
class FieldLines
{
public:
    explicit FieldLines(const FieldInfo& field);

    const std::vector<FieldLine>& GetLines() const { return mLines; }
    // The line that the seen segment from a to b (field coordinates) lies
    // on: both ends within maxDistance of it and of its extent, and a
    // direction within maxAngle (radians) where the segment is long enough
    // to have one. -1 when no line fits.
    int Match(const Vector2f& a, const Vector2f& b, float maxDistance, float maxAngle) const;

private:
    void Add(const Vector2f& begin, const Vector2f& end);

    std::vector<FieldLine> mLines;
};

#endif
