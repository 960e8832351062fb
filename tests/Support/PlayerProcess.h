#ifndef TESTS_SUPPORT_PLAYERPROCESS_H
#define TESTS_SUPPORT_PLAYERPROCESS_H

#include <string>
#include <sys/types.h>
#include <vector>

// Runs the real player executable in a scratch directory that holds a copy
// of the shipped configuration with the server port (and any other keys)
// replaced, and collects its output and exit status.
class PlayerProcess
{
public:
    // `replacements` are (element text, new text) pairs applied to the
    // configuration, e.g. {"<port>3100</port>", "<port>4567</port>"}.
    PlayerProcess(int serverPort, const std::vector<std::string>& args,
                  const std::vector<std::pair<std::string, std::string>>& replacements = {});
    ~PlayerProcess();

    void interrupt();
    // Waits for the process to end; false when it did not end in time
    // (it is then killed).
    bool wait(int timeoutMs = 10000);
    int exitStatus() const { return mStatus; }
    bool exitedNormally() const { return mExited; }
    std::string standardOutput() const;
    std::string standardError() const;
    const std::string& directory() const { return mDir; }

private:
    std::string readFile(const std::string& name) const;

    std::string mDir;
    pid_t mPid;
    int mStatus;
    bool mExited;
};

#endif
