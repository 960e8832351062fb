#ifndef UTILITIES_STR_H
#define UTILITIES_STR_H

#include <cstdlib>
#include <string>

// A configuration value as text, with the conversions callers apply.
class Str
{
public:
    explicit Str(const std::string& text = "") : mText(text) {}

    // False exactly for "False" and "0".
    bool asBool() const { return !(mText == "False" || mText == "0"); }
    int asInt() const { return std::atoi(mText.c_str()); }
    float asFloat() const { return static_cast<float>(std::atof(mText.c_str())); }
    std::string asString() const { return mText; }

private:
    std::string mText;
};

#endif
