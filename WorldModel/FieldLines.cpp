/*
 * Turns the field's dimensions into a table of straight lines and finds the one a seen segment
 * lies on. The constructor fills the table once through Add, which works out direction, normal and
 * offset so that Match needs just dot and cross products. Match returns an index into that table,
 * so the order of the Add calls decides what an index refers to.
 */
#include "WorldModel/FieldLines.h"

#include "WorldModel/FieldInfo.h"

namespace
{
// Below this length the direction of a seen segment says little.
const float MIN_DIRECTED_LENGTH = 0.5f;

float cross(const Vector2f& a, const Vector2f& b)
{
    return a.x() * b.y() - a.y() * b.x();
}
}

FieldLines::FieldLines(const FieldInfo& field)
{
    const float x = field.mFieldLength / 2.0f;
    const float y = field.mFieldWidth / 2.0f;
    Add(Vector2f(-x, y), Vector2f(x, y));
    Add(Vector2f(-x, -y), Vector2f(x, -y));
    Add(Vector2f(-x, -y), Vector2f(-x, y));
    Add(Vector2f(x, -y), Vector2f(x, y));
    Add(Vector2f(0.0f, -y), Vector2f(0.0f, y));

    const float penaltyY = field.mPenaltyWidth / 2.0f;
    for (const float side : {-1.0f, 1.0f})
    {
        const float goalLine = side * x;
        const float front = side * (x - field.mPenaltyLength);
        Add(Vector2f(front, -penaltyY), Vector2f(front, penaltyY));
        Add(Vector2f(front, penaltyY), Vector2f(goalLine, penaltyY));
        Add(Vector2f(front, -penaltyY), Vector2f(goalLine, -penaltyY));
    }

    const int segments = field.mCenterCircleSegments;
    const float radius = field.mCenterCircleRadius;
    // With 10 segments each spans 36 degrees, the first starting at (radius, 0). With 0 the loop
    // is skipped and nothing is divided by zero.
    for (int i = 0; i < segments; ++i)
    {
        const float a0 = 2.0f * gPI * i / segments;
        const float a1 = 2.0f * gPI * (i + 1) / segments;
        Add(Vector2f(radius * gCos(a0), radius * gSin(a0)), Vector2f(radius * gCos(a1), radius * gSin(a1)));
    }
}

void FieldLines::Add(const Vector2f& begin, const Vector2f& end)
{
    FieldLine line;
    line.begin = begin;
    line.end = end;
    line.length = (end - begin).Length();
    line.direction = (end - begin).Normalized();
    line.normal = Vector2f(-line.direction.y(), line.direction.x());
    // For the line from (-15, 10) to (15, 10) the normal is (0, 1) and the offset 10, so a point
    // at y 9.8 is 0.2 away.
    line.offset = line.normal.Dot(begin);
    mLines.push_back(line);
}

int FieldLines::Match(const Vector2f& a, const Vector2f& b, float maxDistance, float maxAngle) const
{
    const Vector2f seen = b - a;
    const float seenLength = seen.Length();
    const float maxCross = gSin(maxAngle) * seenLength;
    int best = -1;
    float bestDistance = maxDistance;
    for (std::size_t i = 0; i < mLines.size(); ++i)
    {
        const FieldLine& line = mLines[i];
        const float distanceA = gAbs(line.normal.Dot(a) - line.offset);
        // The limit shrinks to the best distance so far, so later lines must be strictly nearer
        // and a tie keeps the earlier one.
        if (distanceA >= bestDistance)
            continue;
        const float distance = gMax(distanceA, gAbs(line.normal.Dot(b) - line.offset));
        if (distance >= bestDistance)
            continue;
        // The cross product is the seen length times the sine of the angle between them, hence the
        // scaled limit. Its absolute value makes the order of a and b irrelevant.
        if (seenLength > MIN_DIRECTED_LENGTH && gAbs(cross(line.direction, seen)) > maxCross)
            continue;
        const float ta = line.direction.Dot(a - line.begin);
        const float tb = line.direction.Dot(b - line.begin);
        if (gMin(ta, tb) < -maxDistance || gMax(ta, tb) > line.length + maxDistance)
            continue;
        best = static_cast<int>(i);
        bestDistance = distance;
    }
    return best;
}
