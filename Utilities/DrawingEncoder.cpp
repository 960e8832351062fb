/*
 * Builds drawing commands as byte strings, which the caller receives by value; nothing is sent or
 * stored here. Each public function starts with the two command bytes and appends its fields in a
 * fixed order. The fields carry no names or lengths beyond the 0 after a string, so changing an
 * order or width changes how the rest is read.
 */
#include "Utilities/DrawingEncoder.h"

#include <cstdio>

namespace
{
const int NUMBER_WIDTH = 6;

std::string command(char type, char subtype)
{
    // The braces build a string of exactly two characters, so a type or subtype of 0 is kept as a
    // byte.
    return std::string{type, subtype};
}

// Appends a string with its terminating 0 byte.
void appendString(std::string& out, const std::string& text)
{
    out += text;
    out += '\0';
}

void appendColor(std::string& out, const DrawingColor& color)
{
    out += static_cast<char>(color.r);
    out += static_cast<char>(color.g);
    out += static_cast<char>(color.b);
}

void appendPoint(std::string& out, const Vector3f& point)
{
    out += DrawingEncoder::Number(point.x());
    out += DrawingEncoder::Number(point.y());
    out += DrawingEncoder::Number(point.z());
}
} // namespace

std::string DrawingEncoder::Number(float value)
{
    // "%6f" pads to at least 6 characters and prints 6 decimals, so the
    // text is never shorter than the field.
    char text[64];
    // The longest finite float takes 47 characters (sign, 39 digits, point, 6 decimals), so 64 are
    // enough.
    std::snprintf(text, sizeof(text), "%6f", value);
    // The text is cut, not rounded: 1.23456 gives "1.2345". An integer part longer than 6
    // characters, sign included, would lose digits.
    return std::string(text, NUMBER_WIDTH);
}

std::string DrawingEncoder::SwapBuffers(const std::string& set)
{
    std::string out = command(0, 0);
    appendString(out, set);
    return out;
}

std::string DrawingEncoder::Circle(const Vector2f& centre, float radius, float thickness, const DrawingColor& color,
                                   const std::string& set)
{
    std::string out = command(1, 0);
    // Only x and y are sent. With the set "ball" the command has 2 + 4 * 6 + 3 + 5 = 34 bytes.
    out += Number(centre.x()) + Number(centre.y()) + Number(radius) + Number(thickness);
    appendColor(out, color);
    appendString(out, set);
    return out;
}

std::string DrawingEncoder::Line(const Vector3f& start, const Vector3f& end, float thickness,
                                 const DrawingColor& color, const std::string& set)
{
    std::string out = command(1, 1);
    appendPoint(out, start);
    appendPoint(out, end);
    out += Number(thickness);
    appendColor(out, color);
    appendString(out, set);
    return out;
}

std::string DrawingEncoder::Sphere(const Vector3f& centre, float radius, const DrawingColor& color,
                                   const std::string& set)
{
    std::string out = command(1, 3);
    appendPoint(out, centre);
    out += Number(radius);
    appendColor(out, color);
    appendString(out, set);
    return out;
}

std::string DrawingEncoder::Text(const Vector3f& position, const DrawingColor& color, const std::string& text,
                                 const std::string& set)
{
    std::string out = command(2, 0);
    appendPoint(out, position);
    appendColor(out, color);
    // The text goes before the set name; its 0 byte is what separates the two.
    appendString(out, text);
    appendString(out, set);
    return out;
}
