/*
 * Packs a float into four printable characters of six bits each and back, working on its IEEE 754
 * bits. For example, 1.0 becomes "@@@@" and returns as about 1.0000019.
 */
#include "NumberCode.h"

#include <cstdint>
#include <cstring>

namespace
{
// 0 becomes 64 '@', 63 stays '?', and 28 would be 92, the backslash, so it becomes '.'.
unsigned long printable(unsigned long sixBits)
{
    unsigned long c = sixBits == 63 ? 63 : (sixBits | 64);
    return c == '\\' ? '.' : c;
}
} // namespace

unsigned long float2ul(float value)
{
    uint32_t u;
    std::memcpy(&u, &value, sizeof(u));
    const uint32_t m = u >> 5;
    const uint32_t e = (u >> 23) & 255;
    // The low four bits hold the exponent's distance from 127 and bit 16 marks it as negative: 0.5
    // has e = 126 and gives 17. Only e from 112 to 142 survives the round trip; 0.0 comes back as
    // about 0.00003.
    unsigned long c3 = e > 126 ? ((e - 127) & 31) : (((127 - e) & 31) | 16);
    c3 |= ((u >> 31) & 1) << 5;
    return printable(c3) << 24 | printable((m >> 12) & 63) << 16 | printable((m >> 6) & 63) << 8
           | printable(m & 63);
}

float ul2float(unsigned long code)
{
    uint32_t d[4];
    for (int i = 0; i < 4; ++i)
    {
        uint32_t c = (code >> (8 * i)) & 255;
        if (c == '.')
            c = '\\';
        d[i] = c & 63;
    }
    const uint32_t sign = (d[3] >> 5) & 1;
    const uint32_t x = d[3] & 31;
    const uint32_t e = (x & 16) ? 127 - (x & 15) : x + 127;
    // The 16 sets the middle of the five dropped bits.
    const uint32_t u = sign << 31 | e << 23 | d[2] << 17 | d[1] << 11 | d[0] << 5 | 16;
    float value;
    std::memcpy(&value, &u, sizeof(value));
    return value;
}

std::string encodeNumber(float value)
{
    const unsigned long code = float2ul(value);
    std::string text(4, ' ');
    for (int i = 0; i < 4; ++i)
        text[i] = static_cast<char>((code >> (8 * i)) & 255);
    return text;
}

float decodeNumber(const char* text)
{
    unsigned long code = 0;
    for (int i = 0; i < 4; ++i)
        code |= static_cast<unsigned long>(static_cast<unsigned char>(text[i])) << (8 * i);
    return ul2float(code);
}
