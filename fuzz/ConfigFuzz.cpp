// The configuration file: read by the configuration reader, every key of the
// shipped file looked up and converted, field dimensions used by the world.
#include "fuzz/FuzzInputs.h"
#include "fuzz/FuzzTarget.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
// Private to this process, so parallel runs do not share it.
std::string scratchPath;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (!FuzzTarget::initialisePlayer())
        return 1;
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/config_fuzz_XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        return 1;
    close(fd);
    scratchPath = pattern;
    std::atexit([] { unlink(scratchPath.c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInputs::configuration(std::string(reinterpret_cast<const char*>(data), size), scratchPath);
    return 0;
}
