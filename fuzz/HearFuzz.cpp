// Heard say messages: the hear percept, the acceptance by team and side, the
// decoding of the goalkeeper's report and every use of what it reports.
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
    FuzzInputs::heardMessages(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
