#ifndef NUMBERCODE_H
#define NUMBERCODE_H

#include <string>

// Four printable characters per single-precision number for the say
// channel: 18 mantissa bits, the exponent and the sign. Every character is
// in '?'..'~' except '\\', which travels as '.'; none is a space or a
// parenthesis, so a report stands in an S-expression as one atom.

// The four characters packed as c3 << 24 | c2 << 16 | c1 << 8 | c0.
unsigned long float2ul(float value);
// The inverse of float2ul; '.' is read as '\\'. The dropped mantissa bits
// come back as their middle value.
float ul2float(unsigned long code);

// The four characters of float2ul in text order c0 c1 c2 c3.
std::string encodeNumber(float value);
// Decodes the four characters starting at text[0].
float decodeNumber(const char* text);

#endif
