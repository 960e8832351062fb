/*
 * Compares the encoder's output byte by byte with hand-written messages. Number() is checked first
 * on its own, since the coordinates, radii and thicknesses in the messages have its six-character
 * form.
 */
#include "Utilities/DrawingEncoder.h"

#include <gtest/gtest.h>

namespace
{
// The bytes of a literal, its 0 bytes included (the literal's own end left out).
template <std::size_t N>
std::string bytes(const char (&literal)[N])
{
    // N counts the 0 that ends the literal, so N - 1 drops just that one. Passing the length is
    // needed because a string built from the bare pointer would stop at the first 0 byte, which is
    // often the very first.
    return std::string(literal, N - 1);
}

const DrawingColor RED{255, 0, 0};
const DrawingColor SKY{0, 128, 255};
} // namespace

// "%6f" gives at least 6 decimals; the first 6 characters are kept, so
// negative numbers lose a decimal and large ones their decimals, then digits.
TEST(DrawingEncoderTest, NumbersAreTheirPrintfTextCutToSixCharacters)
{
    // The text is cut and not rounded: -12.345 prints as "-12.345000" and becomes "-12.34". For
    // 99999 the sixth character is the point itself.
    const struct
    {
        float value;
        const char* text;
    } cases[] = {
        {1.5f, "1.5000"},   {-2.0f, "-2.000"},    {0.1f, "0.1000"},     {0.0f, "0.0000"},
        {-0.05f, "-0.050"}, {12.345f, "12.345"},  {-12.345f, "-12.34"}, {-1.234f, "-1.234"},
        {123.456f, "123.45"}, {-123.456f, "-123.4"}, {99999.0f, "99999."}, {1234567.0f, "123456"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DrawingEncoder::Number(c.value), c.text) << c.value;
}

TEST(DrawingEncoderTest, EveryCommandAsTheProtocolTableLaysItOut)
{
    // A message is two command bytes, the numbers, three colour bytes and then texts that each end
    // in a 0 byte. The expected literals are split after hex escapes because an escape takes in
    // any hex digit that follows, such as the A of "Alpha".
    const struct
    {
        const char* what;
        std::string encoded;
        std::string expected;
    } cases[] = {
        {"swap buffers", DrawingEncoder::SwapBuffers("Alpha.2.pose"), bytes("\x00\x00" "Alpha.2.pose\0")},
        {"circle at (1.5, -2), radius 0.1, thickness 2",
         DrawingEncoder::Circle(Vector2f(1.5f, -2.0f), 0.1f, 2.0f, RED, "Alpha.2.pose"),
         bytes("\x01\x00" "1.5000" "-2.000" "0.1000" "2.0000" "\xff\x00\x00" "Alpha.2.pose\0")},
        {"line from (1, -1, 0.02) to (3.25, -12.345, -0.5)",
         DrawingEncoder::Line(Vector3f(1.0f, -1.0f, 0.02f), Vector3f(3.25f, -12.345f, -0.5f), 2.0f, SKY, "B.11.path"),
         bytes("\x01\x01" "1.0000" "-1.000" "0.0200" "3.2500" "-12.34" "-0.500" "2.0000" "\x00\x80\xff" "B.11.path\0")},
        {"sphere at (-3.1, 0.25, 0.042), radius 0.08",
         DrawingEncoder::Sphere(Vector3f(-3.1f, 0.25f, 0.042f), 0.08f, DrawingColor{255, 140, 0}, "A.1.ball"),
         bytes("\x01\x03" "-3.100" "0.2500" "0.0420" "0.0800" "\xff\x8c\x00" "A.1.ball\0")},
        {"text at (1, 2, 0.7)",
         DrawingEncoder::Text(Vector3f(1.0f, 2.0f, 0.7f), DrawingColor{1, 2, 3}, "forward 1", "A.9.role"),
         bytes("\x02\x00" "1.0000" "2.0000" "0.7000" "\x01\x02\x03" "forward 1\0" "A.9.role\0")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.encoded, c.expected) << c.what;
}
