/*
 * Drives trainer_client through a real named pipe in a scratch folder, with the test holding the
 * trainer's end. Records are made with action::save(), written to the pipe in whole, split or
 * damaged form, and fetched with get_action(), which hands out at most one action per call. Other
 * tests cover a pipe that does not exist yet and paths that must not be opened as a pipe. A failed
 * call has to leave the caller's action alone, which the name "kept" makes visible.
 */
#include "Parser/LogCapture.h"
#include "Trainer_Client/trainer_client.h"
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{
// A scratch folder for the pipe, so that no test touches /tmp/trainer_pipe.
class TrainerClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X's, so the pattern has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/tarnwick_trainer_XXXXXX";
        mDir = mkdtemp(pattern);
        mPipe = mDir + "/trainer_pipe";
    }
    void TearDown() override
    {
        // Tests that never call makePipe() still have -1 here and nothing to close.
        if (mWriter >= 0)
            close(mWriter);
        std::system(("rm -rf '" + mDir + "'").c_str());
    }

    // The trainer's end; opened for reading too, so it never waits.
    void makePipe()
    {
        ASSERT_EQ(mkfifo(mPipe.c_str(), 0600), 0);
        // While this descriptor stays open the pipe keeps its unread bytes, so a record can be
        // written before the client has opened its end.
        mWriter = open(mPipe.c_str(), O_RDWR | O_NONBLOCK);
        ASSERT_GE(mWriter, 0);
    }

    // The :: picks the system call, which this member would otherwise hide. A partial write counts
    // as a failure, since the test would go on with a cut record.
    void write(const std::string& text) { ASSERT_EQ(::write(mWriter, text.data(), text.size()), (ssize_t)text.size()); }

    static std::string record(const std::string& name, int poses)
    {
        action act;
        act.name = name;
        act.states.resize(poses);
        std::ostringstream text;
        act.save(text);
        return text.str();
    }

    std::string mDir;
    std::string mPipe;
    int mWriter = -1;
};
} // namespace

TEST_F(TrainerClientTest, RecordArrivingInTwoPiecesIsReadWhenComplete)
{
    makePipe();
    trainer_client client(mPipe);
    action act;
    const std::string text = record("step", 2);
    // The cut falls inside the first pose: the name, count and time lines take 15 characters and
    // each row of twenty zeros 41, so character 100 is in the third row. No '#' has arrived yet.
    write(text.substr(0, 100));
    EXPECT_FALSE(client.get_action(&act));
    EXPECT_TRUE(client.isOpen());
    write(text.substr(100));
    ASSERT_TRUE(client.get_action(&act));
    EXPECT_EQ(act.name, "step");
    EXPECT_EQ(act.states.size(), 2u);
    // The line breaks that follow the '#' must not be taken for another record.
    EXPECT_FALSE(client.get_action(&act));
}

TEST_F(TrainerClientTest, TwoRecordsInOneReadAreReturnedOneByOne)
{
    makePipe();
    trainer_client client(mPipe);
    action act;
    // One write puts both records in the pipe together, so what follows the first '#' has to be
    // kept for the next call.
    write(record("first", 1) + record("second", 3));
    ASSERT_TRUE(client.get_action(&act));
    EXPECT_EQ(act.name, "first");
    ASSERT_TRUE(client.get_action(&act));
    EXPECT_EQ(act.name, "second");
    EXPECT_EQ(act.states.size(), 3u);
    EXPECT_FALSE(client.get_action(&act));
}

TEST_F(TrainerClientTest, FullBufferWithoutEndMarkIsDroppedAndReadingGoesOn)
{
    LogCapture trainerLog("TrainerLog");
    ASSERT_TRUE(trainerLog.active());
    makePipe();
    trainer_client client(mPipe);
    action act;
    act.name = "kept";
    // Fills the buffer exactly with no '#' in it. Unless those characters are dropped there is no
    // room to read on, and the record written below would never be found.
    write(std::string(trainer_client::BUFFER_SIZE, 'x'));
    EXPECT_FALSE(client.get_action(&act));
    EXPECT_TRUE(trainerLog.contains("trainer_client::get_action-->10000 characters without '#' dropped"));
    EXPECT_EQ(act.name, "kept");
    write(record("after", 1));
    ASSERT_TRUE(client.get_action(&act));
    EXPECT_EQ(act.name, "after");
}

TEST_F(TrainerClientTest, MalformedRecordIsDroppedAndTheNextOneRead)
{
    makePipe();
    trainer_client client(mPipe);
    action act;
    act.name = "kept";
    // Five poses are announced but only two numbers come before the '#'. The call that meets this
    // record fails, and the good one behind it is left for the next call.
    write("broken 5 0 1 2 #" + record("good", 1));
    EXPECT_FALSE(client.get_action(&act));
    EXPECT_EQ(act.name, "kept");
    ASSERT_TRUE(client.get_action(&act));
    EXPECT_EQ(act.name, "good");
}

// Until the pipe exists it is looked for at most once a second; the missing
// pipe is reported once.
TEST_F(TrainerClientTest, MissingPipeIsRetriedOnceASecondAndReportedOnce)
{
    trainer_client client(mPipe);
    action act;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(client.get_action(&act));
    makePipe();
    write(record("late", 1));
    // The pipe and its record are there by now, but the last attempt was less than a second ago.
    // The capture spans both calls, so a second report would show in errors.
    EXPECT_FALSE(client.get_action(&act)) << "retried within the second";
    EXPECT_FALSE(client.isOpen());
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors, "trainer_client::get_action-->cannot open " + mPipe + ": No such file or directory\n");
    // Just over the one second that has to pass before the next attempt.
    std::this_thread::sleep_for(std::chrono::milliseconds(1050));
    ASSERT_TRUE(client.get_action(&act));
    EXPECT_EQ(act.name, "late");
}

TEST_F(TrainerClientTest, OnlyANamedPipeOfThisUserIsUsed)
{
    struct Case
    {
        const char* what;
        std::string expectedReport;
    };
    // The expected reports start right after the pipe's path, because the folder name differs from
    // run to run.
    const std::string notUsed = " is not a named pipe owned by this user; not used\n";
    std::vector<Case> cases = {
        {"symbolic link to a pipe", ": it is a symbolic link\n"},
        {"regular file", notUsed},
        {"folder", ": Is a directory\n"},
    };
    // Giving a file to another user takes root rights, so this case is left out for ordinary
    // users.
    if (geteuid() == 0)
        cases.push_back({"pipe of another user", notUsed});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string target = mDir + "/target";
        // The cases share one path, and mkfifo, symlink and mkdir fail if something is already
        // there.
        std::remove(mPipe.c_str());
        std::system(("rm -rf '" + target + "'").c_str());
        const std::string what = c.what;
        if (what == "symbolic link to a pipe")
        {
            // The target is a proper pipe of this user, so the link itself is the only reason left
            // to refuse it.
            ASSERT_EQ(mkfifo(target.c_str(), 0600), 0);
            ASSERT_EQ(symlink(target.c_str(), mPipe.c_str()), 0);
        }
        else if (what == "regular file")
            std::ofstream(mPipe) << record("file", 1);
        else if (what == "folder")
            ASSERT_EQ(mkdir(mPipe.c_str(), 0700), 0);
        else
        {
            ASSERT_EQ(mkfifo(mPipe.c_str(), 0600), 0);
            ASSERT_EQ(chown(mPipe.c_str(), 65534, 65534), 0);
        }
        trainer_client client(mPipe);
        action act;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(client.get_action(&act));
        EXPECT_FALSE(client.isOpen());
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(errors.substr(errors.find(mPipe) + mPipe.size()), c.expectedReport) << errors;
        std::remove(mPipe.c_str());
        // Clears the folder case if it is still there; for the others the call just fails, as the
        // path is already gone.
        rmdir(mPipe.c_str());
    }
}
