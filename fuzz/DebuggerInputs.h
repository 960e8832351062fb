#ifndef FUZZ_DEBUGGERINPUTS_H
#define FUZZ_DEBUGGERINPUTS_H

// The debugger target: command texts as they arrive from the debugging
// program, taken by the player's "GuiDebugger" connection and carried out
// by the debugging behaviour. Needs the player's singletons (FuzzInputs.h)
// and besides them the connection registry with "GuiDebugger" and the
// run-mode object, as the start-up creates them.

#include "AdvancedAgent/AdvancedAgent.h"
#include "BehaviorControl/BehaviorControlSelector.h"
#include "BehaviorControl/WalkPathPlanningControl.h"
#include "HeadControl/HeadControlSelector.h"
#include "Module/ActionControlSelector.h"
#include "Net/Net.h"
#include "fuzz/FuzzInputs.h"
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <netinet/in.h>
#include <new>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace FuzzInputs
{
// The debugging program's end of the "GuiDebugger" connection: listens on
// an ephemeral loopback port and connects the player afresh for each input.
class DebuggerPeer
{
public:
    DebuggerPeer()
    {
        mListen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (mListen < 0 || bind(mListen, reinterpret_cast<sockaddr*>(&address), length) != 0
            || listen(mListen, 1) != 0 || getsockname(mListen, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            std::abort();
        mPort = ntohs(address.sin_port);
    }
    ~DebuggerPeer()
    {
        disconnect();
        close(mListen);
    }
    DebuggerPeer(const DebuggerPeer&) = delete;
    DebuggerPeer& operator=(const DebuggerPeer&) = delete;

    // A closed connection cannot be opened again, so the player's registry
    // gets a new one in place of the old, connected to this peer.
    void connect()
    {
        Net& link = debuggerLink();
        const std::string host = link.Host();
        if (mPlayerPort < 0)
            mPlayerPort = link.Port();
        link.~Net();
        // The new connection's socket takes the lowest free descriptor.
        const int probe = open("/dev/null", O_RDONLY | O_CLOEXEC);
        close(probe);
        new (&link) Net(host, mPort);
        if (!link.Init() || (mPeer = accept4(mListen, nullptr, nullptr, SOCK_CLOEXEC)) < 0)
            std::abort();
        mPlayerEnd = probe;
        if (!isPlayerEnd(mPlayerEnd))
            for (mPlayerEnd = 0; mPlayerEnd < 1024 && !isPlayerEnd(mPlayerEnd); ++mPlayerEnd)
                ;
        if (mPlayerEnd == 1024)
            std::abort();
    }

    // Sends the bytes and waits until the player's end holds them, so that
    // the next cycle finds them whatever the load of the machine. Nothing is
    // sent once the player has closed the connection.
    void send(const std::string& bytes)
    {
        if (bytes.empty() || !debuggerLink().isValid())
            return;
        int before = 0;
        ioctl(mPlayerEnd, FIONREAD, &before);
        if (::send(mPeer, bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size()))
            std::abort();
        // At most a second, for a machine under heavy load.
        for (int held = before, waits = 0; held < before + static_cast<int>(bytes.size()) && waits < 1000; ++waits)
        {
            pollfd readable{mPlayerEnd, POLLIN, 0};
            poll(&readable, 1, 1);
            ioctl(mPlayerEnd, FIONREAD, &held);
        }
    }

    // Drops what the player sent (its robot-state reports).
    void drain()
    {
        char chunk[4096];
        while (recv(mPeer, chunk, sizeof chunk, MSG_DONTWAIT) > 0)
            ;
    }

    // Resets the connection, so that neither end lingers, and leaves the
    // player's registry an unconnected "GuiDebugger" as the start-up made it.
    void disconnect()
    {
        if (mPeer < 0)
            return;
        const linger reset = {1, 0};
        setsockopt(mPeer, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        close(mPeer);
        mPeer = mPlayerEnd = -1;
        Net& link = debuggerLink();
        const std::string host = link.Host();
        link.~Net();
        new (&link) Net(host, mPlayerPort);
    }

private:
    static Net& debuggerLink() { return StaticModule<NetManager>::getInstance().selectNetwork("GuiDebugger"); }

    // Whether `fd` is the socket at the player's end of the connection.
    bool isPlayerEnd(int fd) const
    {
        sockaddr_in own{}, peer{};
        socklen_t ownLength = sizeof own, peerLength = sizeof peer;
        return fd != mPeer && getsockname(fd, reinterpret_cast<sockaddr*>(&own), &ownLength) == 0
               && getpeername(mPeer, reinterpret_cast<sockaddr*>(&peer), &peerLength) == 0
               && own.sin_family == AF_INET && own.sin_port == peer.sin_port;
    }

    int mListen = -1;
    int mPort = 0;
    int mPeer = -1;
    int mPlayerEnd = -1;
    // The port the registry's connection had before the first input.
    int mPlayerPort = -1;
};

// The modules of a player running the debugging behaviour, as the agent
// has them; the own player stands at (-4, 1) facing the opponent goal.
class DebuggingPlayer
{
public:
    DebuggingPlayer()
    {
        mHandler.selectSolution(SolutionRequest::MODULE_BEHAVIOR_CONTROL,
                                SolutionRequest::BEHAVIOR_WALK_PATH_PLANNING_DEBUG);
        StaticModule<Nao>::getInstance().mHingeJointSenseMap.clear();
        Self& self = *StaticModule<WorldModel>::getInstance().getSelf();
        self.mPos = Vector3f(-4.0f, 1.0f, 0.35f);
        self.mTorsoYawAngle = self.mTorsoPitchAngle = self.mTorsoRollAngle = 0.0f;
        AdvancedAgent& advanced = StaticModule<AdvancedAgent>::getInstance();
        advanced.mDebuggerMessage.clear();
        advanced.mSendInfo = true;
    }

    // The command type the debugging behaviour was left with.
    int commandType() const
    {
        const auto* debugging = dynamic_cast<const WalkPathPlanningControl*>(mBehavior.solution.get());
        return debugging != nullptr ? debugging->parser().cmdType() : DebugMsgParser::CT_NONE;
    }

    // One play-on cycle without the motion: the commands that arrived, the
    // behaviour, the robot-state report.
    void cycle()
    {
        AdvancedAgent& advanced = StaticModule<AdvancedAgent>::getInstance();
        advanced.receiveDebuggerMessages();
        mBehavior.execute();
        advanced.run();
    }

    // The head and action control on the requests the behaviour left; gives
    // the joint commands.
    const std::string& move()
    {
        mHead.execute();
        mAction.execute();
        return mAction.command;
    }

private:
    ModuleHandler mHandler;
    ActionRequest mActionRequest;
    HeadMotionRequest mHeadMotionRequest;
    HeadControlMode mHeadControlMode;
    ActionInfo mActionInfo;
    WalkPlan mWalkPlan;
    const std::string mDebugMessage;
    BehaviorControlSelector mBehavior{
        mHandler, BehaviorControlInterfaces(mActionInfo, mActionRequest, mHeadMotionRequest, mWalkPlan, mDebugMessage)};
    HeadControlSelector mHead{
        mHandler, HeadControlInterfaces(mActionRequest, mActionInfo, mHeadControlMode, false, mHeadMotionRequest)};
    ActionControlSelector mAction{
        mHandler, ActionControlInterfaces(0, mActionRequest, mHeadMotionRequest, mActionInfo, 0, true)};
};

// Cycles run after the last piece: the own player does not move, so one
// more shows a command taken again, and a walk going on.
const int DEBUGGER_CYCLES_AFTER = 1;

// The bytes the debugging program sends for the lines of an input: each
// line is one message with its length (4 bytes, network order) before it;
// a line "@N text" announces N bytes whatever the text after one blank
// holds, so lengths that do not match and oversize messages are sent too.
inline std::string debuggerStream(const std::vector<std::string>& messages)
{
    std::string stream;
    for (const std::string& message : messages)
    {
        std::string text = message;
        unsigned long long announced = text.size();
        if (!text.empty() && text[0] == '@')
        {
            char* end = nullptr;
            announced = std::strtoull(text.c_str() + 1, &end, 10);
            text.erase(0, end - text.c_str());
            if (!text.empty() && text[0] == ' ')
                text.erase(0, 1);
        }
        const uint32_t length = announced > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(announced);
        for (int shift = 24; shift >= 0; shift -= 8)
            stream += static_cast<char>((length >> shift) & 0xff);
        stream += text;
    }
    return stream;
}

// Debugger target. The first line gives the pieces the stream arrives in
// (see pieces()); every further line is one message (see debuggerStream()).
// After each piece the player runs a cycle, and one after the last; then
// the motion modules take the request the commands left. They take nothing
// else from the debugger and are the slowest part of a cycle, so they run
// once. Gives the command type the debugging behaviour was left with.
inline int debuggerMessages(const std::string& data, DebuggerPeer& peer)
{
    std::vector<std::string> input = lines(data);
    const std::string sizes = input.empty() ? "" : input.front();
    if (!input.empty())
        input.erase(input.begin());
    DebuggingPlayer player;
    peer.connect();
    const auto cycle = [&] {
        player.cycle();
        peer.drain();
    };
    for (const std::string& piece : pieces(sizes, debuggerStream(input)))
    {
        peer.send(piece);
        cycle();
    }
    for (int i = 0; i < DEBUGGER_CYCLES_AFTER; ++i)
        cycle();
    player.move();
    peer.disconnect();
    return player.commandType();
}
} // namespace FuzzInputs

#endif
