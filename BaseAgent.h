#ifndef BASEAGENT_H
#define BASEAGENT_H

#include "Action/FixedWalkRequest.h"
#include "BeamSchedule.h"
#include "CycleStatistics.h"
#include "PlayerDrawings.h"
#include "BehaviorControl/BehaviorControlSelector.h"
#include "HeadControl/HeadControlSelector.h"
#include "Module/ActionControlSelector.h"
#include "Module/ActionInfo.h"
#include "Module/ActionRequest.h"
#include "Module/HeadControlMode.h"
#include "Module/HeadMotionRequest.h"
#include "Module/ModuleHandler.h"
#include "Module/WalkPlan.h"
#include "Trainer_Client/TrainerClient.h"

class Net;
#include <cstdint>
#include <string>

// The one agent of the process: runs the conversation with the server and,
// each cycle, updates the world model, chooses what to do from the play mode
// and assembles the command that is sent back.
class BaseAgent
{
public:
    BaseAgent();
    ~BaseAgent();
    BaseAgent(const BaseAgent&) = delete;
    BaseAgent& operator=(const BaseAgent&) = delete;

    // One step of the conversation: the scene request, three registrations,
    // then the cycle loop until the loop flag is cleared or the server is gone.
    void run();

    std::string InitRobot() const;
    std::string InitAgent() const;
    std::string beam() const;
    std::string const& Think(std::string const& message);

    void beamAndInit();
    void kickOff();
    void kickIn();
    void cornerKick();
    void goalKick();
    void playOn();
    void prepare();

    void CommunicateWithTeammate();
    std::string Say(std::string const& text);
    std::string ReportTeamMatePosition(int n);

    const CycleStatistics& Statistics() const { return mStatistics; }
    int GetCycle() const { return mCycle; }
    std::string const& GetCommand() const { return mCommand; }
    void SetCommand(std::string const& command) { mCommand = command; }

private:
    // Runs the behaviour (unless the walk test has set the request), head
    // control and action control with the given prepare flag; the command
    // becomes the action control's.
    void playWithPrepareFlag(bool prepareMode, bool runBehavior);
    // Runs only the action control for a request set here; the command
    // becomes its command.
    void runActionControlOnly(ActionRequest::ActionID actionID);
    void setPieceFor(bool leftVariant);
    // The configured "x y orientation" of the own beam position.
    std::string formationText() const;
    BeamSchedule::Situation beamSituation() const;
    // Sends a message, ended by "(syn)" in sync mode when it answers a
    // perception.
    void send(const std::string& message);
    // After the scene request and the first registration: whether a
    // perception comes in time. When none
    // does the server has lost the request (it happens to a robot asked for
    // while others are being created), so the connection is opened again
    // and the conversation starts over, a few times at most.
    bool firstPerceptionArrives(Net& net);

    // Kept alive for the whole life of the selectors.
    const uint64_t frameCounter = 0;
    const uint64_t timeStamp = 0;
    const bool motionFlag = true;

    ModuleHandler mModuleHandler;
    int mKickOffCycles = 0;
    int mCycle = 0;
    int mReportCounter = 0;
    std::string mCommand;
    ActionRequest mActionRequest;
    HeadControlMode mHeadControlMode;
    HeadMotionRequest mHeadMotionRequest;
    ActionInfo mActionInfo;
    WalkPlan mWalkPlan;
    std::string mDebugMessage;
    // The configured walk test replaces the behaviour in play-on.
    FixedWalkRequest mFixedWalk;
    // The configured trainer switch replaces the modules in play-on.
    TrainerMode mTrainerMode;
    // In sync mode the server steps once every agent has answered with
    // "(syn)", so every perception gets an answer.
    bool mSyncMode;
    // A perception has arrived that no message has answered yet; in sync
    // mode the next message carries the answer.
    bool mUnanswered = false;
    // Seconds a first perception is waited for, and how many more times the
    // conversation may start over when none comes.
    double mFirstPerceptionWait;
    int mReconnectsLeft;
    BeamSchedule mBeamSchedule;
    int mWakeCycles = 0; // cycles left of the nudge after a beam
    CycleStatistics mStatistics;
    PlayerDrawings mDrawings;
    trainer_client* mTrainerClient;
    action* mTrainerAction;
    control* mTrainerControl;
    BehaviorControlSelector* mBehaviorControlSelector;
    HeadControlSelector* mHeadControlSelector;
    ActionControlSelector* mActionControlSelector;
};

#endif
