/*
 * Lets player 1 alone broadcast a teammate's position and the ball's, taking the teammates in
 * rotation. The chosen teammate's data is encoded, wrapped as a say command and appended to
 * mCommand. With an invalid teammate or an unseen ball the text is empty, and that turn passes
 * unsaid.
 */
#include "BaseAgent.h"

#include "NumberCode.h"
#include "Utilities/Logger.h"
#include "Utilities/StaticModule.h"
#include "WorldModel/WorldModel.h"

void BaseAgent::CommunicateWithTeammate()
{
    WorldModel& wm = StaticModule<WorldModel>::getInstance();
    if (wm.getSelf()->GetUnum() != 1)
        return;
    // Each teammate from 2 to 11 is reported in two consecutive cycles.
    const int k = mReportCounter++;
    // k = 0 and 1 give 2, 16 and 17 give 10, 18 and 19 give 11; the counter then restarts.
    const int subject = k >= 18 ? 11 : 2 + k / 2;
    if (subject == 10)
        Logger()["ActionLog"] << "report 10" << std::endl;
    mCommand += ReportTeamMatePosition(subject);
    if (subject == 11 && mReportCounter > 19)
        mReportCounter = 0;
}

std::string BaseAgent::ReportTeamMatePosition(int n)
{
    WorldModel& wm = StaticModule<WorldModel>::getInstance();
    Logger log;
    Player& mate = wm.getTmm(n - 1);
    if (!(mate.isValid() && wm.SeeBall()))
    {
        log["ActionLog"] << "Say Failed" << std::endl;
        return "";
    }
    std::string text;
    const TTeamIndex side = wm.getFieldInfo()->mTeamIndex;
    if (side == TI_LEFT || side == TI_RIGHT)
    {
        text += side == TI_LEFT ? 'l' : 'r';
        // Keeps the number to one character: 9 gives '9', 10 gives ':' and 11 gives ';'.
        text += static_cast<char>(48 + n);
        text += ";7";
    }
    const Vector3f& ball = wm.getBall()->mPos;
    log["ActionLog"] << "Number" << 48 + n << std::endl;
    log["ActionLog"] << "pos: " << mate.mPos << " ballpos: " << ball << std::endl;
    text += encodeNumber(mate.mPos.x()) + encodeNumber(mate.mPos.y()) + encodeNumber(ball.x()) + encodeNumber(ball.y());
    log["ActionLog"] << "Say Successful." << std::endl;
    return Say(text);
}

std::string BaseAgent::Say(std::string const& text)
{
    const std::string command = "(say " + text + ")\n";
    Logger()["ActionLog"] << command << std::endl;
    return command;
}
