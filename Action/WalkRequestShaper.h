#ifndef ACTION_WALKREQUESTSHAPER_H
#define ACTION_WALKREQUESTSHAPER_H

#include "Action/GaitParameters.h"
#include "Math/Vector2f.h"
#include "Module/WalkRequest.h"

// Shapes what the walk is asked for before the engine smooths it cycle by
// cycle, so that no sequence of requests can topple the gait: a request
// beyond the largest steps the gait keeps its balance with is scaled back
// onto their ellipsoid (same direction), and the step walked follows it by
// at most the gait's change per step, taken as each new step begins and held
// in between. A component whose change is not limited follows at once, every
// cycle. The balance feedback's step correction is added as a step begins.
class WalkRequestShaper
{
public:
    WalkRequestShaper();

    // Back to a zero request, as when standing.
    void Reset();
    // `request` scaled onto the gait's ellipsoid when it lies outside.
    static WalkRequest Bounded(const WalkRequest& request, const GaitParameters& gait);
    // The request to walk with this cycle. At a new step it moves towards
    // `request` (bounded) and takes `correction` (forward, lateral, metres).
    const WalkRequest& Update(const WalkRequest& request, bool newStep, const Vector2f& correction,
                              const GaitParameters& gait);

    // The shaped request without the step correction, the correction of the
    // current step, and the request with it.
    WalkRequest mBase;
    Vector2f mCorrection;
    WalkRequest mShaped;
};

#endif
