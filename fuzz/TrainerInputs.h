#ifndef FUZZ_TRAINERINPUTS_H
#define FUZZ_TRAINERINPUTS_H

// The trainer target: the records a trainer program writes into the named
// pipe, read by the player's trainer client and played by its control as
// the trainer-driven play-on cycle does. Needs the player's singletons
// (FuzzInputs.h) and the world-model singleton, whose clock the control
// reads.

#include "Trainer_Client/TrainerClient.h"
#include "fuzz/FuzzInputs.h"
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FuzzInputs
{
// A named pipe in a private scratch folder, and the trainer's end of it.
class TrainerPipe
{
public:
    TrainerPipe()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string folder = std::string(tmp != nullptr ? tmp : "/tmp") + "/trainer_fuzz_XXXXXX";
        if (mkdtemp(folder.data()) == nullptr)
            std::abort();
        mFolder = folder;
        mPath = mFolder + "/trainer_pipe";
        // Open for reading too: writing never fails for want of a reader,
        // and what an input left unread can be drained.
        if (mkfifo(mPath.c_str(), 0600) != 0
            || (mTrainer = open(mPath.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC)) < 0)
            std::abort();
    }
    ~TrainerPipe()
    {
        close(mTrainer);
        unlink(mPath.c_str());
        rmdir(mFolder.c_str());
    }
    TrainerPipe(const TrainerPipe&) = delete;
    TrainerPipe& operator=(const TrainerPipe&) = delete;

    const std::string& path() const { return mPath; }

    // Writes as much of `bytes` as the pipe takes; gives how much.
    std::size_t write(const std::string& bytes, std::size_t from) const
    {
        const ssize_t n = ::write(mTrainer, bytes.data() + from, bytes.size() - from);
        return n > 0 ? static_cast<std::size_t>(n) : 0;
    }

    // Bytes in the pipe that the player has not read.
    int unread() const
    {
        int count = 0;
        ioctl(mTrainer, FIONREAD, &count);
        return count;
    }

    // Empties the pipe for the next input.
    void drain() const
    {
        char chunk[4096];
        while (read(mTrainer, chunk, sizeof chunk) > 0)
            ;
    }

private:
    std::string mFolder;
    std::string mPath;
    int mTrainer = -1;
};

// A player in trainer-driven play-on: each cycle the trainer mode takes a
// record from the pipe, if one is complete, and plays the current action.
// The joints follow the commanded rates, within the range a joint has, as
// the server would move them; the clock moves on by one cycle.
class TrainedPlayer
{
public:
    // Joint angles stay within this many degrees of zero.
    static constexpr float JOINT_RANGE = 120.0f;
    static constexpr float CYCLE = 0.02f;

    explicit TrainedPlayer(const std::string& pipePath) : mClient(pipePath)
    {
        StaticModule<Nao>::getInstance().mHingeJointSenseMap.clear();
        StaticModule<WorldModel>::getInstance().setMySimTime(0.0f);
    }

    const action& played() const { return mAction; }

    // This cycle's joint commands.
    std::string cycle()
    {
        WorldModel& world = StaticModule<WorldModel>::getInstance();
        const std::string command = mMode.Command(mClient, mAction, mControl);
        auto& joints = StaticModule<Nao>::getInstance().mHingeJointSenseMap;
        for (int j = 0; j < state::JOINT_COUNT; ++j)
        {
            float& angle = joints[control::transJointAngle(j)].angle;
            angle = gMax(-JOINT_RANGE, gMin(JOINT_RANGE, angle + gRadToDeg(mControl.mCommand.power[j]) * CYCLE));
        }
        world.setMySimTime(world.getMySimTime() + CYCLE);
        return command;
    }

private:
    TrainerMode mMode;
    trainer_client mClient;
    action mAction;
    control mControl;
};

// Cycles played after the last record was taken, and the most cycles run
// after the last piece.
const int TRAINER_CYCLES_AFTER = 5;
const int TRAINER_MAX_CYCLES_AFTER = 64;

// What a trainer input did: the name of the action played last ("_" before
// any arrived) and whether every joint command held only finite numbers.
struct TrainerRun
{
    std::string played;
    bool finite;
};

// Trainer target. The first line gives the pieces the stream arrives in
// (see pieces()); the rest of the input is the stream, written into the
// pipe piece by piece with a cycle after each piece. A piece larger than
// the pipe takes the cycles until the player has read room for it. Then
// the cycles go on until every record could have been taken, and a few
// more (at most TRAINER_MAX_CYCLES_AFTER: the records of an input made of
// '#' marks would take a cycle each).
inline TrainerRun trainerRecords(const std::string& data, const TrainerPipe& pipe)
{
    const std::size_t lineEnd = data.find('\n');
    const std::string sizes = data.substr(0, lineEnd);
    const std::string stream = lineEnd == std::string::npos ? "" : data.substr(lineEnd + 1);
    TrainedPlayer player(pipe.path());
    bool finite = true;
    const auto cycle = [&] {
        const std::string command = player.cycle();
        finite = finite && command.find("nan") == std::string::npos && command.find("inf") == std::string::npos;
    };
    for (const std::string& piece : pieces(sizes, stream))
    {
        std::size_t written = pipe.write(piece, 0);
        cycle();
        while (written < piece.size())
        {
            written += pipe.write(piece, written);
            cycle();
        }
    }
    // One record is taken per cycle; a record ends with '#'.
    const int cycles = static_cast<int>(std::count(stream.begin(), stream.end(), '#')) + TRAINER_CYCLES_AFTER;
    for (int i = 0; i < TRAINER_MAX_CYCLES_AFTER && (i < cycles || pipe.unread() > 0); ++i)
        cycle();
    pipe.drain();
    return {player.played().name, finite};
}
} // namespace FuzzInputs

#endif
