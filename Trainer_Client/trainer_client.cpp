/*
 * Polls a named pipe for '#'-terminated action records without blocking the caller. get_action()
 * opens the pipe if needed, takes in waiting bytes through readAvailable(), then cuts at most one
 * record from the front of mBuffer. mEnd and mScan carry a partial record over to later calls.
 */
#include "Trainer_Client/trainer_client.h"

#include "Utilities/Logger.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <sstream>
#include <sys/select.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
LogStream& log()
{
    // The reference outlives the temporary Logger because the streams belong to the shared
    // registry.
    return Logger()["TrainerLog"];
}

const std::chrono::seconds OPEN_RETRY_INTERVAL(1);
} // namespace

trainer_client::trainer_client(const std::string& pipePath) : mPipePath(pipePath)
{
}

trainer_client::~trainer_client()
{
    if (mPipe >= 0)
        close(mPipe);
}

void trainer_client::reportOnce(const std::string& text)
{
    if (text == mLastReport)
        return;
    mLastReport = text;
    std::cerr << text << std::endl;
    log() << text << std::endl;
}

bool trainer_client::openPipe()
{
    const auto now = std::chrono::steady_clock::now();
    // The flag lets the first attempt through, since a default time point says nothing about when
    // an attempt was made.
    if (mOpenAttempted && now - mLastOpenAttempt < OPEN_RETRY_INTERVAL)
        return false;
    mOpenAttempted = true;
    mLastOpenAttempt = now;
    // Read and write: the pipe never reports an end while no trainer writes.
    const int fd = open(mPipePath.c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
    {
        reportOnce("trainer_client::get_action-->cannot open " + mPipePath + ": "
                   + (errno == ELOOP ? std::string("it is a symbolic link") : std::strerror(errno)));
        return false;
    }
    struct stat status;
    // Checking the open descriptor, not the path, ensures that the object examined is the one read
    // later.
    if (fstat(fd, &status) != 0 || !S_ISFIFO(status.st_mode) || status.st_uid != geteuid())
    {
        close(fd);
        reportOnce("trainer_client::get_action-->" + mPipePath + " is not a named pipe owned by this user; not used");
        return false;
    }
    mPipe = fd;
    // Forgetting the last report lets the same failure be reported again if it returns after a
    // working spell.
    mLastReport.clear();
    log() << "trainer_client::get_action-->reading actions from " << mPipePath << std::endl;
    return true;
}

void trainer_client::readAvailable()
{
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(mPipe, &readable);
    struct timeval noWait = {0, 0};
    if (select(mPipe + 1, &readable, nullptr, nullptr, &noWait) != 1)
        return;
    // The size is at least 1 here: get_action() empties a full buffer without '#' and otherwise
    // removes a record.
    const ssize_t n = read(mPipe, mBuffer + mEnd, BUFFER_SIZE - mEnd);
    if (n > 0)
        mEnd += static_cast<int>(n);
    else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
    {
        reportOnce("trainer_client::get_action-->reading " + mPipePath + " failed: " + std::strerror(errno));
        close(mPipe);
        // The next get_action() call goes through openPipe() again; bytes already buffered are
        // kept.
        mPipe = -1;
    }
}

bool trainer_client::get_action(action* act)
{
    if (mPipe < 0 && !openPipe())
        return false;
    readAvailable();
    log() << "dddddddddddd" << std::string(mBuffer, mEnd) << std::endl;
    const void* mark = std::memchr(mBuffer + mScan, '#', mEnd - mScan);
    if (mark == nullptr)
    {
        // Everything up to mEnd has been searched, so the next call looks only at new characters.
        mScan = mEnd;
        if (mEnd == BUFFER_SIZE)
        {
            log() << "trainer_client::get_action-->" << BUFFER_SIZE << " characters without '#' dropped" << std::endl;
            mEnd = mScan = 0;
        }
        return false;
    }
    const int recordEnd = static_cast<int>(static_cast<const char*>(mark) - mBuffer) + 1;
    std::istringstream record(std::string(mBuffer, recordEnd));
    // With "ab#cd" held, recordEnd is 3 and "cd" moves to the front, leaving mEnd at 2. The ranges
    // can overlap, hence memmove. Removing the record before load() keeps a malformed one from
    // being read again.
    std::memmove(mBuffer, mBuffer + recordEnd, mEnd - recordEnd);
    mEnd -= recordEnd;
    mScan = 0;
    if (act->load(record))
        return true;
    log() << "trainer_client::get_action-->malformed action record dropped" << std::endl;
    return false;
}
