// Perception messages, one per line, into a fresh world model: the parser,
// the world-model update and the waypoint reader.
#include "fuzz/FuzzInputs.h"
#include "fuzz/FuzzTarget.h"
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return FuzzTarget::initialisePlayer() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInputs::perceptionMessages(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
