/*
 * Checks the table of field lines built from a FieldInfo and the matching of seen segments against
 * it. Lines are looked up by their end points, so the tests depend neither on the order of the
 * table nor on the direction of a line. One test compares the world model's own table with the
 * configured field; the others set the dimensions by hand.
 */
#include "WorldModel/TestWorld.h"
#include <gtest/gtest.h>
#include <tuple>

namespace
{
FieldInfo field(float length, float width, int circleSegments)
{
    // Comes before the FieldInfo is constructed. The six values set below then replace the
    // configured ones; the remaining members keep what the constructor gave them.
    ensurePlayerSingletons();
    FieldInfo info;
    info.mFieldLength = length;
    info.mFieldWidth = width;
    info.mPenaltyLength = 1.8f;
    info.mPenaltyWidth = 6.0f;
    info.mCenterCircleRadius = 2.0f;
    info.mCenterCircleSegments = circleSegments;
    return info;
}

bool near(const Vector2f& a, const Vector2f& b)
{
    return (a - b).Length() < 1e-4f;
}

// Index of the line from a to b (either way round), or -1.
int find(const FieldLines& lines, const Vector2f& a, const Vector2f& b)
{
    const std::vector<FieldLine>& all = lines.GetLines();
    for (std::size_t i = 0; i < all.size(); ++i)
        if ((near(all[i].begin, a) && near(all[i].end, b)) || (near(all[i].begin, b) && near(all[i].end, a)))
            return static_cast<int>(i);
    // Indices start at 0, so callers test for >= 0. The value -1 is also what Match returns when
    // no line fits.
    return -1;
}
}

TEST(FieldLinesTest, TheTableFollowsTheFieldDimensions)
{
    for (const auto& [length, width, segments] : {std::tuple<float, float, int>{30, 20, 10}, {18, 12, 16}})
    {
        // The table should hold 5 + 6 lines plus the circle: 21 for the first field and 27 for the
        // second.
        const FieldLines lines(field(length, width, segments));
        // The origin is the centre of the field, so half the dimensions give the outer lines: x =
        // ±9 and y = ±6 on the 18 by 12 field.
        const float x = length / 2;
        const float y = width / 2;
        // Outer lines, halfway line, three lines of each penalty area.
        EXPECT_EQ(lines.GetLines().size(), 5u + 6u + static_cast<unsigned>(segments));
        EXPECT_GE(find(lines, Vector2f(-x, y), Vector2f(x, y)), 0) << length;
        EXPECT_GE(find(lines, Vector2f(x, -y), Vector2f(x, y)), 0) << length;
        EXPECT_GE(find(lines, Vector2f(0, -y), Vector2f(0, y)), 0) << length;
        // The penalty area reaches 1.8 m into the field and half of its 6 m width to either side;
        // at length 30 its front line is at x = -13.2.
        EXPECT_GE(find(lines, Vector2f(-x + 1.8f, -3), Vector2f(-x + 1.8f, 3)), 0) << length;
        EXPECT_GE(find(lines, Vector2f(x - 1.8f, 3), Vector2f(x, 3)), 0) << length;
        // The circle has a corner on the x axis.
        EXPECT_GE(find(lines, Vector2f(2, 0), Vector2f(2 * gCos(2 * gPI / segments), 2 * gSin(2 * gPI / segments))), 0);
        for (const FieldLine& line : lines.GetLines())
        {
            // A line is also stored as normal and offset: a point p lies on it when normal · p
            // equals offset, so both ends must satisfy that.
            EXPECT_NEAR(line.normal.Dot(line.begin), line.offset, 1e-4f);
            EXPECT_NEAR(line.normal.Dot(line.end), line.offset, 1e-4f);
        }
    }
}

TEST(FieldLinesTest, TheWorldModelsTableIsTheConfiguredField)
{
    const auto world = makeWorld();
    const FieldInfo& info = *world->getFieldInfo();
    const FieldLines& lines = world->mFieldLines;
    EXPECT_EQ(lines.GetLines().size(), 11u + static_cast<unsigned>(info.mCenterCircleSegments));
    const float x = info.mFieldLength / 2;
    const float y = info.mFieldWidth / 2;
    EXPECT_GE(find(lines, Vector2f(-x, -y), Vector2f(-x, y)), 0);
    EXPECT_GE(find(lines, Vector2f(x - info.mPenaltyLength, -info.mPenaltyWidth / 2),
                   Vector2f(x - info.mPenaltyLength, info.mPenaltyWidth / 2)), 0);
}

TEST(FieldLinesTest, ASeenSegmentMatchesTheLineItLiesOnOnly)
{
    const FieldLines lines(field(30, 20, 10));
    const int halfway = find(lines, Vector2f(0, -10), Vector2f(0, 10));
    const int top = find(lines, Vector2f(-15, 10), Vector2f(15, 10));
    const float maxDistance = 0.3f;
    const float maxAngle = gDegToRad(10.0f);
    // The first segment leans by about 2 degrees and stays within both limits. The short one leans
    // by about 63 degrees but its ends are only 0.2 m off, so distance alone decides. At 0.5 m the
    // limit of 0.3 m is exceeded, and (16, 10) is 1 m past the end of the top line at x = 15.
    const struct
    {
        Vector2f a, b;
        int expected;
    } cases[] = {
        {Vector2f(0.1f, -3), Vector2f(-0.1f, 3), halfway},
        {Vector2f(-5, 9.9f), Vector2f(5, 10.1f), top},
        // Short: too short to have a direction worth testing.
        {Vector2f(3, 9.8f), Vector2f(3.2f, 10.2f), top},
        // Too far off (at both ends or at one), beyond the end of the line.
        {Vector2f(0.5f, -3), Vector2f(0.5f, 3), -1},
        {Vector2f(-1, 10), Vector2f(1, 8), -1},
        {Vector2f(16, 10), Vector2f(17, 10), -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lines.Match(c.a, c.b, maxDistance, maxAngle), c.expected) << c.a << " " << c.b;
}
