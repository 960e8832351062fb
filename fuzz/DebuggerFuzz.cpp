// Debugger command texts as they arrive on the "GuiDebugger" connection:
// message reassembly, the command parser, the debugging behaviour with its
// path planning and robot-state report, and the action control it drives.
#include "fuzz/DebuggerInputs.h"
#include "fuzz/FuzzTarget.h"
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace
{
std::unique_ptr<FuzzInputs::DebuggerPeer> peer;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (!FuzzTarget::initialisePlayer())
        return 1;
    FuzzTarget::initialiseAgent();
    peer = std::make_unique<FuzzInputs::DebuggerPeer>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInputs::debuggerMessages(std::string(reinterpret_cast<const char*>(data), size), *peer);
    return 0;
}
