/*
 * Judges whether the ball lies where a shot is worthwhile, using limits read from the XML
 * configuration. FromConfiguration fills the limits, taking the reach from a key that ends in the
 * robot type; Allows then tests a ball against them and changes nothing.
 */
#include "BehaviorControl/ShootingRange.h"

#include "Math/MathFunctions.h"
#include "Utilities/StaticModule.h"
#include "Utilities/XMLParser.h"
#include <algorithm>
#include <string>

namespace
{
float value(const std::string& name)
{
    const std::string key = "/Vorant/Shooting/" + name;
    return StaticModule<XMLParser>::getInstance().getXMLValue(key.c_str(), 0).asFloat();
}

// Degrees between the directions from `ball` to the two posts.
float mouthOpening(const Vector2f& ball, float halfLength, float goalWidth)
{
    const Vector2f left = Vector2f(halfLength, goalWidth / 2.0f) - ball;
    const Vector2f right = Vector2f(halfLength, -goalWidth / 2.0f) - ball;
    const float lengths = left.Length() * right.Length();
    // A ball exactly on a post has no direction to it; returning 0 also avoids dividing by zero.
    if (lengths <= 0.0f)
        return 0.0f;
    // Rounding can push the cosine just past 1, where the arc cosine is undefined. With a 2 m goal
    // and the ball 1 m before its centre, the vectors (1, 1) and (1, -1) have dot product 0,
    // giving 90 degrees.
    return gRadToDeg(gArcCos(std::clamp(left.Dot(right) / lengths, -1.0f, 1.0f)));
}
} // namespace

bool ShootingRange::Allows(const Vector2f& ball, float ballToGoal, float halfLength, float goalWidth,
                           bool shooting) const
{
    // Only the far limit is relaxed while shooting; the other limits hold unchanged.
    return ballToGoal >= nearest && ballToGoal <= reach + (shooting ? reachMargin : 0.0f)
           && ball.x() <= halfLength - deepest
           && mouthOpening(ball, halfLength, goalWidth) >= opening;
}

ShootingRange ShootingRange::FromConfiguration(int robotType)
{
    ShootingRange range;
    range.nearest = value("Nearest");
    range.reach = value("Reach/Type" + std::to_string(robotType));
    range.deepest = value("Deepest");
    range.opening = value("Opening");
    range.reachMargin = value("ReachMargin");
    return range;
}
