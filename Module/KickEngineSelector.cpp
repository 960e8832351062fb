#include "Module/KickEngineSelector.h"

template <>
std::unique_ptr<Module> KickEngineSelector::createSolution(SolutionRequest::ModuleSolutionID id)
{
    // Solution classes, one case each, constructed with the record this selector
    // holds (static_cast<const KickEngineInterfaces&>(*this)):
    // KICK_NAO NaoKickEngine, KICK_NAO_DYNAMIC NaoDynamicKickEngine. KICK_VORANT3D has no
    // class; a number without a class leaves the module without a solution.
    switch (id)
    {
    default:
        return nullptr;
    }
}
