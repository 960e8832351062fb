// Trainer pipe records as they arrive, in reads of any size: record
// reassembly in the trainer client, the action text, and the control that
// plays the action. A joint command with a number that is not finite is a
// finding.
#include "fuzz/FuzzTarget.h"
#include "fuzz/TrainerInputs.h"
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{
// Private to this process, so parallel runs do not share it; removed at exit.
std::unique_ptr<FuzzInputs::TrainerPipe> trainerPipe;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (!FuzzTarget::initialisePlayer())
        return 1;
    FuzzTarget::initialiseAgent();
    trainerPipe = std::make_unique<FuzzInputs::TrainerPipe>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!FuzzInputs::trainerRecords(std::string(reinterpret_cast<const char*>(data), size), *trainerPipe).finite)
    {
        std::fputs("joint command with a number that is not finite\n", stderr);
        std::abort();
    }
    return 0;
}
