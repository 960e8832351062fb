/*
 * Carries one robot through its talk with the simulation server. The first calls of run ask for
 * the robot and register it; a later one stays in a loop that reads a perception, lets Think turn
 * it into mCommand and sends that. Think updates the shared world model and picks a handler by
 * play mode, and the handlers drive the behaviour, head and action selectors through request
 * members such as mActionRequest. A perception sets mUnanswered and the next send clears it, so
 * reading and sending have to alternate.
 */
#include "BaseAgent.h"

#include "AdvancedAgent/AdvancedAgent.h"
#include "Net/Net.h"
#include "Startup.h"
#include "Utilities/Logger.h"
#include "Utilities/StaticModule.h"
#include "Utilities/XMLParser.h"
#include "WorldModel/WorldModel.h"

#include <cmath>
#include <iostream>
#include <sstream>

namespace
{
WorldModel& world()
{
    return StaticModule<WorldModel>::getInstance();
}

Net& server()
{
    return StaticModule<NetManager>::getInstance().selectNetwork("Main");
}

struct PlayModeRow
{
    const char* logName; // null: no extra "MainLog" line
    void (BaseAgent::*handler)();
};

// Dispatch by play mode (indexed by TPlayMode). Modes without a handler
// hold the robot in the stand pose (see Think).
const PlayModeRow PLAY_MODE_TABLE[] = {
    {"BEFORE_KICK_OFF", &BaseAgent::beamAndInit}, // PM_BEFORE_KICK_OFF
    {"KICK_OFF_LEFT", &BaseAgent::kickOff},       // PM_KICK_OFF_LEFT
    {"KICK_OFF_RIGHT", &BaseAgent::kickOff},      // PM_KICK_OFF_RIGHT
    {"PLAY_ON", nullptr},                         // PM_PLAY_ON, handled in Think
    {nullptr, &BaseAgent::kickIn},                // PM_KICK_IN_LEFT
    {nullptr, &BaseAgent::kickIn},                // PM_KICK_IN_RIGHT
    {nullptr, &BaseAgent::cornerKick},            // PM_CORNER_KICK_LEFT
    {nullptr, &BaseAgent::cornerKick},            // PM_CORNER_KICK_RIGHT
    {nullptr, &BaseAgent::goalKick},              // PM_GOAL_KICK_LEFT
    {nullptr, &BaseAgent::goalKick},              // PM_GOAL_KICK_RIGHT
    {nullptr, nullptr},                           // PM_OFFSIDE_LEFT
    {nullptr, nullptr},                           // PM_OFFSIDE_RIGHT
    {nullptr, nullptr},                           // PM_GAME_OVER
    {nullptr, &BaseAgent::beamAndInit},           // PM_GOAL_LEFT
    {nullptr, &BaseAgent::beamAndInit},           // PM_GOAL_RIGHT
    {nullptr, nullptr},                           // PM_FREE_KICK_LEFT
    {nullptr, nullptr},                           // PM_FREE_KICK_RIGHT
    {nullptr, nullptr},                           // PM_UNKNOWN
};
// Catches a play mode added before PM_UNKNOWN without a row, but not rows in the wrong order: the
// lookup in Think relies on the rows following the enum.
static_assert(sizeof(PLAY_MODE_TABLE) / sizeof(PLAY_MODE_TABLE[0]) == PM_UNKNOWN + 1, "one row per play mode");
} // namespace

// Members are initialised in the order the header declares them, so mTrainerMode is ready when its
// pipe path goes to trainer_client. The selectors are made in the body, when all the requests they
// are wired to exist.
BaseAgent::BaseAgent()
    : mSyncMode(StaticModule<XMLParser>::getInstance().getXMLValue("/Vorant/server/SyncMode", 0).asBool()),
      mFirstPerceptionWait(
          StaticModule<XMLParser>::getInstance().getXMLValue("/Vorant/server/FirstPerceptionWait", 0).asFloat()),
      mReconnectsLeft(StaticModule<XMLParser>::getInstance().getXMLValue("/Vorant/server/Reconnects", 0).asInt()),
      mTrainerClient(new trainer_client(mTrainerMode.mPipePath)), mTrainerAction(new action()),
      mTrainerControl(new control())
{
    BehaviorControlInterfaces behaviorInterfaces(mActionInfo, mActionRequest, mHeadMotionRequest, mWalkPlan,
                                                 mDebugMessage);
    mBehaviorControlSelector = new BehaviorControlSelector(mModuleHandler, behaviorInterfaces);
    HeadControlInterfaces headInterfaces(mActionRequest, mActionInfo, mHeadControlMode, false, mHeadMotionRequest);
    mHeadControlSelector = new HeadControlSelector(mModuleHandler, headInterfaces);
    ActionControlInterfaces actionInterfaces(frameCounter, mActionRequest, mHeadMotionRequest, mActionInfo, timeStamp,
                                             motionFlag);
    mActionControlSelector = new ActionControlSelector(mModuleHandler, actionInterfaces);
}

BaseAgent::~BaseAgent()
{
    delete mActionControlSelector;
    delete mHeadControlSelector;
    delete mBehaviorControlSelector;
    delete mTrainerControl;
    delete mTrainerAction;
    delete mTrainerClient;
}

void BaseAgent::run()
{
    // The counter selects the step of the conversation: 1 asks for the robot, 2 to 4 register it,
    // and the call that makes it 5 enters the loop, whose first pass counts as 6.
    ++mCycle;
    mCommand.clear();
    Net& net = server();
    if (mCycle == 1)
    {
        mCommand = InitRobot();
        send(mCommand);
        return;
    }
    std::string message;
    if (mCycle <= 4)
    {
        mCommand = InitAgent();
        send(mCommand);
        if (mCycle == 2 && !firstPerceptionArrives(net))
            return;
        if (net.GetMessage(message))
        {
            mUnanswered = true;
            world().Update(message);
        }
        if (mCycle == 4)
        {
            // The cycle loop reads before it answers: answer the last
            // registration's perception now, or a server in sync mode waits.
            if (mSyncMode && mUnanswered)
                send("");
            // The launcher waits for this line before it starts the next player.
            std::cout << "registered as number " << world().getSelf()->GetUnum() << " of team "
                      << world().getFieldInfo()->mOurTeamName << std::endl;
        }
        return;
    }
    AdvancedAgent& advanced = StaticModule<AdvancedAgent>::getInstance();
    while (gLoop)
    {
        ++mCycle;
        if (!net.GetMessage(message))
            return;
        mUnanswered = true;
        advanced.receiveDebuggerMessages();
        Think(message);
        // Sent before the statistics, drawings and AdvancedAgent work, so the time those take does
        // not delay this answer.
        send(mCommand);
        mStatistics.CommandSent(mCommand, net.HasInput());
        mDrawings.Draw(world(), mWalkPlan);
        advanced.run();
    }
}

bool BaseAgent::firstPerceptionArrives(Net& net)
{
    // With no reconnects left this answers true without waiting, so true does not prove that a
    // perception has come; the caller goes on to GetMessage either way.
    if (mReconnectsLeft <= 0 || net.WaitForInput(mFirstPerceptionWait))
        return true;
    --mReconnectsLeft;
    std::cout << "no perception within " << mFirstPerceptionWait
              << " s of asking for the robot; connecting again" << std::endl;
    // The next call of run counts this up to 1 and so sends the scene request again, over the new
    // connection.
    mCycle = 0;
    net.Reconnect();
    return false;
}

void BaseAgent::send(const std::string& message)
{
    // Read before the flag is cleared. The flag is cleared in either mode, so a perception gets at
    // most one "(syn)"; an empty message in sync mode goes out as "(syn)" alone.
    const bool answer = mSyncMode && mUnanswered;
    mUnanswered = false;
    server().PutMessage(answer ? message + "(syn)" : message);
}

std::string BaseAgent::InitRobot() const
{
    Self& self = *world().getSelf();
    if (!self.Init())
        std::cerr << "[Behavior] Self init failed!\n";
    self.ChooseNaoType();
    return "(scene " + self.GetModelFileName() + ")";
}

std::string BaseAgent::InitAgent() const
{
    // Registering under the team name the player compares seen players with
    // keeps teammates recognisable whatever -t says.
    return "(init (unum " + std::to_string(world().getSelf()->GetUnum()) + ")(teamname "
           + world().getFieldInfo()->mOurTeamName + "))";
}

std::string BaseAgent::beam() const
{
    if (world().getSelf()->GetUnum() <= 0)
        return "";
    return "(beam " + formationText() + ")";
}

std::string BaseAgent::formationText() const
{
    WorldModel& wm = world();
    const int unum = wm.getSelf()->GetUnum();
    const FieldInfo& field = *wm.getFieldInfo();
    const bool left = field.mTeamIndex == TI_LEFT;
    // A goal mode names the scorer, and the other side kicks off next. After PM_GOAL_LEFT the left
    // team therefore takes OppStart and the right team TmmStart; in every other mode,
    // PM_GOAL_RIGHT included, left takes TmmStart. A team index other than TI_LEFT counts as
    // right.
    const char* formation = field.mPlayMode == PM_GOAL_LEFT ? (left ? "OppStart" : "TmmStart")
                                                            : (left ? "TmmStart" : "OppStart");
    const std::string key = std::string("/Vorant/TeamFormation/") + formation + "/Player" + std::to_string(unum);
    return StaticModule<XMLParser>::getInstance().getXMLValue(key.c_str(), 0).asString();
}

BeamSchedule::Situation BaseAgent::beamSituation() const
{
    WorldModel& wm = world();
    const Self& self = *wm.getSelf();
    BeamSchedule::Situation situation;
    situation.poseKnown = wm.CanLocalize();
    situation.position = Vector2f(self.mPos.x(), self.mPos.y());
    situation.heading = self.mTorsoYawAngle;
    situation.fallen = self.onMyback() || self.onMyBelly() || self.onMySide();
    // Parsed from the same text beam() sends, so the robot is compared with the very pose it would
    // ask for. Without a readable target only a new phase or a fall can bring a beam.
    std::istringstream target(formationText());
    float x, y, angle;
    if (target >> x >> y >> angle)
    {
        situation.target = Vector2f(x, y);
        situation.targetAngle = angle;
    }
    else
        situation.poseKnown = false; // nothing to compare with
    return situation;
}

std::string const& BaseAgent::Think(std::string const& message)
{
    mCommand.clear();
    // An empty path keeps a cycle that plans no walk from handing Draw the path of the cycle
    // before.
    mWalkPlan.path.clear();
    WorldModel& wm = world();
    // Has to come before the play mode and time are read, or the handler would be chosen from the
    // previous perception.
    wm.Update(message);
    mStatistics.PerceptionReceived(wm.getMySimTime());
    Logger log;
    const TPlayMode playMode = wm.getFieldInfo()->mPlayMode;
    mBeamSchedule.NewCycle(wm.getMySimTime(), playMode);
    log["MainLog"] << "SimulatorTime:" << wm.getMySimTime() << std::endl;
    log["MainLog"] << "PlayModeNames:" << playMode << std::endl;
    // A value outside the table, negative or above PM_UNKNOWN, uses the PM_UNKNOWN row, which has
    // no handler and so leads to the stand pose.
    const PlayModeRow& row = PLAY_MODE_TABLE[playMode >= 0 && playMode <= PM_UNKNOWN ? playMode : PM_UNKNOWN];
    if (row.logName != nullptr)
        log["MainLog"] << "PlayModeNames: " << row.logName << std::endl;
    if (playMode == PM_PLAY_ON)
    {
        mKickOffCycles = 0;
        if (mTrainerMode.mEnabled)
            mCommand = mTrainerMode.Command(*mTrainerClient, *mTrainerAction, *mTrainerControl);
        else
            playOn();
    }
    else if (row.handler != nullptr)
        (this->*row.handler)();
    else
        // The server keeps each joint's last velocity: without a command the
        // limbs would keep moving, so hold the stand pose instead.
        runActionControlOnly(ActionRequest::ACTION_STAND);
    CommunicateWithTeammate();
    return mCommand;
}

void BaseAgent::runActionControlOnly(ActionRequest::ActionID actionID)
{
    mActionRequest.actionID = actionID;
    mActionControlSelector->execute();
    mCommand = mActionControlSelector->command;
}

void BaseAgent::playWithPrepareFlag(bool prepareMode, bool runBehavior)
{
    WorldModel& wm = world();
    Logger()["ActionLog"] << "Self Pos: " << wm.getSelf()->mPos << std::endl;
    // Set before the selectors run, so that they work with this cycle's flag. Their order matters
    // too: the behaviour writes the requests, and the action control comes last because its
    // command is the result.
    wm.mPrepareMode = prepareMode;
    if (runBehavior)
        mBehaviorControlSelector->execute();
    mHeadControlSelector->execute();
    mActionControlSelector->execute();
    mCommand = mActionControlSelector->command;
}

void BaseAgent::playOn()
{
    playWithPrepareFlag(false, !mFixedWalk.Apply(mActionRequest));
}

void BaseAgent::prepare()
{
    playWithPrepareFlag(true, true);
}

void BaseAgent::beamAndInit()
{
    mCommand.clear();
    // The number is checked first because a true answer from Due counts as a beam: asking for a
    // player that cannot beam would use up the new phase.
    const bool beaming = world().getSelf()->GetUnum() > 0 && mBeamSchedule.Due(beamSituation());
    if (beaming)
        mCommand = beam();
    mActionRequest.actionID = ActionRequest::ACTION_SPECIAL_ACTION;
    mActionRequest.specialActionRequest.specialActionID = SpecialActionRequest::SA_INITIAL_POSITION;
    // The server leaves a moved body that was at rest hanging in the air
    // until some joint moves: turn the head by a degree and back in the two
    // cycles after a beam.
    if (mWakeCycles > 0)
        mHeadMotionRequest.pan += mWakeCycles-- == 2 ? 1.0f : -1.0f;
    // Set after the nudge above, so the nudge starts in the cycle after the beam: 2 turns the head
    // by +1 degree, 1 by -1, and 0 leaves it alone.
    if (beaming)
        mWakeCycles = 2;
    mActionControlSelector->execute();
    // Appended, not assigned, so that a beam text stays in front of the action control's command.
    mCommand += mActionControlSelector->command;
}

void BaseAgent::kickOff()
{
    WorldModel& wm = world();
    const TTeamIndex side = wm.getFieldInfo()->mTeamIndex;
    const TPlayMode playMode = wm.getFieldInfo()->mPlayMode;
    if (side == TI_NONE)
        return;
    const bool ours = (playMode == PM_KICK_OFF_LEFT && side == TI_LEFT)
                      || (playMode == PM_KICK_OFF_RIGHT && side == TI_RIGHT);
    if (!ours)
    {
        if (playMode == PM_KICK_OFF_LEFT || playMode == PM_KICK_OFF_RIGHT)
            runActionControlOnly(ActionRequest::ACTION_STAND);
        return;
    }
    const Vector3f& pos = wm.getSelf()->mPos;
    const double distanceToCentre = Vector2f(pos.x(), pos.y()).Length();
    // Close to the centre, say at (0.1, 0.1), which is 0.14 m away, the player kicks.
    // mKickOffCycles counts only the cycles that reach playOn() below; once ten have passed, this
    // branch stays closed until Think resets the count in play-on.
    if (distanceToCentre < 0.18 && mKickOffCycles <= 9)
    {
        mActionRequest.kickDirection = 0.0f;
        mActionRequest.kickParam = 1.0f;
        mActionRequest.kickType = ActionRequest::KICK_PASS;
        runActionControlOnly(ActionRequest::ACTION_KICK);
        return;
    }
    playOn();
    ++mKickOffCycles;
}

// leftVariant tells that the set piece belongs to the left team. The team that owns it plays on
// and the other prepares: PM_KICK_IN_LEFT seen from TI_RIGHT ends in prepare().
void BaseAgent::setPieceFor(bool leftVariant)
{
    const TTeamIndex side = world().getFieldInfo()->mTeamIndex;
    if (side == TI_NONE)
        return;
    if ((leftVariant && side == TI_LEFT) || (!leftVariant && side == TI_RIGHT))
        playOn();
    else
        prepare();
}

void BaseAgent::kickIn()
{
    // Think calls this only for the two kick-in modes, so not left means right; cornerKick and
    // goalKick rest on the same rule.
    setPieceFor(world().getFieldInfo()->mPlayMode == PM_KICK_IN_LEFT);
}

void BaseAgent::cornerKick()
{
    setPieceFor(world().getFieldInfo()->mPlayMode == PM_CORNER_KICK_LEFT);
}

void BaseAgent::goalKick()
{
    setPieceFor(world().getFieldInfo()->mPlayMode == PM_GOAL_KICK_LEFT);
}
