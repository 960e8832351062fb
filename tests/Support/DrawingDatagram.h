#ifndef TESTS_SUPPORT_DRAWINGDATAGRAM_H
#define TESTS_SUPPORT_DRAWINGDATAGRAM_H

#include <string>
#include <vector>

// One drawing command read back from its datagram, for the commands a
// player sends: swap buffers, circle, line, sphere and text at a point.
struct DrawingDatagram
{
    enum Kind
    {
        DD_SWAP,
        DD_CIRCLE,
        DD_LINE,
        DD_SPHERE,
        DD_TEXT,
        DD_MALFORMED
    };

    Kind kind = DD_MALFORMED;
    // In the order of the command: x, y, radius, thickness for a circle;
    // x1, y1, z1, x2, y2, z2, thickness for a line; x, y, z, radius for a
    // sphere; x, y, z for text.
    std::vector<float> numbers;
    std::vector<int> color;
    std::string text;
    std::string set;
};

// DD_MALFORMED when the bytes do not make exactly one such command.
DrawingDatagram readDrawingDatagram(const std::string& bytes);

#endif
