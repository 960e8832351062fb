#ifndef TRAINER_CLIENT_TRAINER_CLIENT_H
#define TRAINER_CLIENT_TRAINER_CLIENT_H

#include "Trainer_Client/action.h"
#include <chrono>
#include <string>

// Reads trainer actions, records ended by '#', from a named pipe without
// ever waiting. The pipe lives in a folder anyone can write to, so it is
// used only when it is a named pipe owned by this user and not a symbolic
// link; until it can be used, opening is retried at most once a second.
class trainer_client
{
public:
    static constexpr const char* DEFAULT_PIPE = "/tmp/trainer_pipe";
    // Characters held while a record is incomplete.
    static constexpr int BUFFER_SIZE = 10000;

    explicit trainer_client(const std::string& pipePath = DEFAULT_PIPE);
    ~trainer_client();
    trainer_client(const trainer_client&) = delete;
    trainer_client& operator=(const trainer_client&) = delete;

    // True when a complete, well-formed action was read into `act`; one
    // record per call, later records stay for the next calls. A record that
    // does not read as an action, or that fills the buffer without its '#',
    // is dropped with a line in "TrainerLog".
    bool get_action(action* act);

    bool isOpen() const { return mPipe >= 0; }

private:
    bool openPipe();
    void reportOnce(const std::string& text);
    void readAvailable();

    std::string mPipePath;
    int mPipe = -1;
    char mBuffer[BUFFER_SIZE];
    // Characters held, and where the search for '#' goes on.
    int mEnd = 0;
    int mScan = 0;
    bool mOpenAttempted = false;
    std::chrono::steady_clock::time_point mLastOpenAttempt;
    std::string mLastReport;
};

#endif
