#include "NumberCode.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(NumberCode, KnownEncodings)
{
    const struct { float value; const char* text; } cases[] = {
        {1.0f, "@@@@"}, {3.7f, "fYvA"}, {-14.9f, "sLwc"}, {0.25f, "@@@R"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(encodeNumber(c.value), c.text) << c.value;
    EXPECT_EQ(float2ul(1.0f), 0x40404040ul);
    EXPECT_FLOAT_EQ(ul2float(float2ul(1.0f)), 1.0000019f);
    EXPECT_FLOAT_EQ(decodeNumber("fYvA"), 3.7000008f);
}

TEST(NumberCode, AlphabetIsSafeForTheSayChannel)
{
    // The server accepts printable ASCII except space and parentheses; the
    // S-expression reader must also see one plain atom (no quote, no escape).
    for (float v = -16.0f; v <= 16.0f; v += 0.0137f)
        for (char c : encodeNumber(v))
        {
            EXPECT_TRUE(c == '.' || (c >= '?' && c <= '~' && c != '\\')) << v;
        }
}

TEST(NumberCode, BackslashTravelsAsFullStop)
{
    // Find a value one of whose characters would be '\\' (6-bit value 28).
    bool found = false;
    for (float v = 0.5f; v < 1.0f && !found; v += 1.0f / 4096)
    {
        const std::string text = encodeNumber(v);
        const auto pos = text.find('.');
        if (pos == std::string::npos)
            continue;
        found = true;
        std::string unreplaced = text;
        unreplaced[pos] = '\\';
        EXPECT_EQ(decodeNumber(text.c_str()), decodeNumber(unreplaced.c_str()));
        EXPECT_NEAR(decodeNumber(text.c_str()), v, 1e-5f);
    }
    EXPECT_TRUE(found);
}

TEST(NumberCode, RoundTripKeepsEighteenMantissaBits)
{
    for (float v = -15.0f; v <= 15.0f; v += 0.173f)
    {
        if (std::fabs(v) < 1e-3f)
            continue;
        const float back = decodeNumber(encodeNumber(v).c_str());
        EXPECT_LE(std::fabs(back - v), std::fabs(v) * std::ldexp(1.0f, -18)) << v;
    }
}
