/*
 * Creates the getup engine for a solution number; a number without a case, such as
 * SOLUTION_DISABLED, gives null.
 */
#include "Module/GetupEngineSelector.h"

#include "Action/NaoFastGetupEngine.h"
#include "Action/NaoGetupEngine.h"
#include "Action/Vorant3DGetupEngine.h"

template <>
std::unique_ptr<Module> GetupEngineSelector::createSolution(SolutionRequest::ModuleSolutionID id)
{
    // The selector is an engine itself and inherits the record, so it can hand its own base part
    // to the new engine.
    const GetupEngineInterfaces& interfaces = *this;
    switch (id)
    {
    case SolutionRequest::GETUP_VORANT3D: return std::make_unique<Vorant3DGetupEngine>(interfaces);
    case SolutionRequest::GETUP_NAO: return std::make_unique<NaoGetupEngine>(interfaces);
    case SolutionRequest::GETUP_NAO_FAST: return std::make_unique<NaoFastGetupEngine>(interfaces);
    default: return nullptr;
    }
}
