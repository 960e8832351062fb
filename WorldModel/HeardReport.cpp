/*
 * Takes in a teammate's report: it notes the ball and the two forwards, then stores the reported
 * position for the player it describes. Messages from the other side are dropped before anything
 * changes. When the report is about this robot and its pose is not known, the ball also yields a
 * heading.
 */
#include "WorldModel/WorldModel.h"

#include "NumberCode.h"
#include "Utilities/Logger.h"

namespace
{
// Uniform number carried by a report character ('1' to ';'), or 0 when the
// character cannot name a teammate.
int uniformNumberOf(char c)
{
    // '1' has code 49 and gives 1; ':' and ';' follow '9' and give 10 and 11.
    const int n = c - 48;
    return n >= 1 && n <= PLAYERS_PER_TEAM ? n : 0;
}
} // namespace

void WorldModel::UpdateWithHearInfomation()
{
    if (!mHeardTeamMessage)
        return;
    const std::string& msg = mHearInfo.message;
    const TTeamIndex side = mFieldInfo->mTeamIndex;
    if (msg.empty() || !((msg[0] == 'l' && side == TI_LEFT) || (msg[0] == 'r' && side == TI_RIGHT)))
        return;
    mHearCycles = 0;
    LogStream& log = Logger()["ActionLog"];
    // Checking the length first keeps the decoding below, whose last field starts at 16, within
    // the text.
    const int subject = msg.size() >= 20 ? uniformNumberOf(msg[1]) : 0;
    const int forward1 = msg.size() >= 20 ? uniformNumberOf(msg[2]) : 0;
    const int forward2 = msg.size() >= 20 ? uniformNumberOf(msg[3]) : 0;
    if (subject == 0 || forward1 == 0 || forward2 == 0)
    {
        log << "Can't Understand The heared Message!" << std::endl;
        return;
    }
    log << "Hear Successful!" << std::endl;
    const char* text = msg.c_str();
    const Vector3f reported(decodeNumber(text + 4), decodeNumber(text + 8), 0.0f);
    const Vector3f ball(decodeNumber(text + 12), decodeNumber(text + 16), 0.0f);
    mBall->mHearPos = ball;
    mRoleForward1 = mTmm[forward1 - 1].get();
    mRoleForward2 = mTmm[forward2 - 1].get();
    if (subject != mSelf->GetUnum())
    {
        mTmm[subject - 1]->mHearPos = reported;
        return;
    }
    mSelf->mHearPos = reported;
    // Heading is the ball's field direction minus its direction seen from the body: 90 degrees on
    // the field and 45 locally give a torso yaw of 45.
    if (!KnowsPose())
        mSelf->mTorsoYawAngleByHear =
            gNormalizeDeg((ball - reported).xy().GetAngleDeg() - mBall->GetBallLocalPos().xy().GetAngleDeg());
}
