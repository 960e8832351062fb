#ifndef UTILITIES_DRAWINGENCODER_H
#define UTILITIES_DRAWINGENCODER_H

#include "Math/Vector2f.h"
#include "Math/Vector3f.h"
#include <cstdint>
#include <string>

// The commands of the league monitor's drawing protocol as the bytes of one
// datagram each. A command starts with its type and subtype bytes; a number
// is the "%6f" text cut to 6 characters, a colour three bytes R, G, B, a
// string its bytes and a 0 byte. Shapes go into the named set, which the
// monitor shows once a swap-buffers command for it arrives.
struct DrawingColor
{
    uint8_t r;
    uint8_t g;
    uint8_t b;
};

namespace DrawingEncoder
{
// The 6 characters of a number: 1.5 -> "1.5000", -12.345 -> "-12.34".
std::string Number(float value);

std::string SwapBuffers(const std::string& set);
// A circle on the ground.
std::string Circle(const Vector2f& centre, float radius, float thickness, const DrawingColor& color,
                   const std::string& set);
std::string Line(const Vector3f& start, const Vector3f& end, float thickness, const DrawingColor& color,
                 const std::string& set);
std::string Sphere(const Vector3f& centre, float radius, const DrawingColor& color, const std::string& set);
// Text at a point of the field.
std::string Text(const Vector3f& position, const DrawingColor& color, const std::string& text,
                 const std::string& set);
} // namespace DrawingEncoder

#endif
