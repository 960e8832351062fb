#include "WorldModel/WorldModel.h"

// STAND-IN: reading the accepted teammate report (subject, the two
// forwards, the subject's and the ball's position) is not built yet; the
// update calls this at its place after the ball.
// Note for whoever builds it: the subject and forward digits arrive as
// characters; a digit outside 1..11 (characters '1' to ';') must be
// rejected before it is used as an index into mTmm.
void WorldModel::UpdateWithHearInfomation()
{
}
