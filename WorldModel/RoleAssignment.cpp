#include "WorldModel/WorldModel.h"

void WorldModel::AnalysePlayerPosition()
{
    UpdateNearestToBall();
    // STAND-IN: the role assignment from mTeammatesCloserToBall and the
    // heard forwards is not built yet.
}

// STAND-IN: the ball/opponent distance history is not built yet.
void WorldModel::updatedBetweenBallandOpp()
{
}
