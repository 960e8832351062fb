/*
 * Starts the player as a child process in its own temporary directory and gives access to its
 * output files and exit status. The constructor writes the edited configuration before forking;
 * the child redirects its output and executes the player. wait() reaps the child and records its
 * status, and the destructor kills a child not yet reaped, then deletes the directory.
 */
#include "PlayerProcess.h"

#include "Support/TextFile.h"
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // Resumes after the inserted text, so a replacement that contains `from` is not replaced
    // again. An empty `from` would match forever.
    for (std::size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
}
} // namespace

PlayerProcess::PlayerProcess(int serverPort, const std::vector<std::string>& args,
                             const std::vector<std::pair<std::string, std::string>>& replacements)
    : mPid(-1), mStatus(-1), mExited(false)
{
    char pattern[] = "/tmp/tarnwick_player_XXXXXX";
    mDir = mkdtemp(pattern);
    mkdir((mDir + "/Configs").c_str(), 0755);
    std::string config = readTextFile(TARNWICK_SOURCE_DIR "/Configs/configure.xml");
    // The port is set first, so the caller's pairs are matched against text that already holds the
    // new port.
    replaceAll(config, "<port>3100</port>", "<port>" + std::to_string(serverPort) + "</port>");
    for (const auto& r : replacements)
        replaceAll(config, r.first, r.second);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // child can read it.
    std::ofstream(mDir + "/Configs/configure.xml") << config;

    mPid = fork();
    if (mPid == 0)
    {
        // _exit leaves the child without running the exit handlers or flushing the stdio buffers
        // inherited from the test process. The directory change comes first because the output
        // files and the player's configuration are found relative to it.
        if (chdir(mDir.c_str()) != 0)
            _exit(127);
        const int out = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char*> argv;
        std::string program = TARNWICK_PLAYER_PATH;
        argv.push_back(program.data());
        // execv wants pointers to mutable characters, so the arguments are copied. The copies must
        // stay unchanged until the call, as argv points into them.
        std::vector<std::string> copies(args);
        for (std::string& a : copies)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
}

PlayerProcess::~PlayerProcess()
{
    // A reaped child is left alone, since its process id may already belong to another process.
    if (mPid > 0 && !mExited)
    {
        kill(mPid, SIGKILL);
        waitpid(mPid, nullptr, 0);
    }
    std::system(("rm -rf '" + mDir + "'").c_str());
}

void PlayerProcess::interrupt()
{
    kill(mPid, SIGINT);
}

bool PlayerProcess::wait(int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline)
    {
        int status = 0;
        if (waitpid(mPid, &status, WNOHANG) == mPid)
        {
            mExited = true;
            // Death by signal is reported as 128 plus its number, as shells do: SIGKILL (9) gives
            // 137.
            mStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(mPid, SIGKILL);
    waitpid(mPid, nullptr, 0);
    mExited = true;
    return false;
}

std::string PlayerProcess::readFile(const std::string& name) const
{
    return readTextFile(mDir + "/" + name);
}

std::string PlayerProcess::standardOutput() const
{
    return readFile("stdout.txt");
}

std::string PlayerProcess::standardError() const
{
    return readFile("stderr.txt");
}
