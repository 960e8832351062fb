/*
 * Collects UDP datagrams on a background thread and hands out copies of them. The reader appends
 * each datagram under mLock and stamps mLastArrival; datagrams() watches that stamp until the
 * socket has been quiet long enough, then copies the list under the same lock.
 */
#include "DrawingCapture.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
long nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

DrawingCapture::DrawingCapture() : mFD(socket(AF_INET, SOCK_DGRAM, 0)), mPort(0)
{
    // The port stays zero, so the system picks a free one, which getsockname then reads back.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(mFD, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    socklen_t len = sizeof(addr);
    getsockname(mFD, reinterpret_cast<sockaddr*>(&addr), &len);
    mPort = ntohs(addr.sin_port);
    mReader = std::thread(&DrawingCapture::receive, this);
}

DrawingCapture::~DrawingCapture()
{
    // The reader sees the flag within one 20 ms poll timeout. Closing comes after the join, so the
    // thread never polls a closed descriptor.
    mStop = true;
    mReader.join();
    close(mFD);
}

void DrawingCapture::receive()
{
    char buffer[65536];
    while (!mStop)
    {
        pollfd waiting{mFD, POLLIN, 0};
        if (poll(&waiting, 1, 20) <= 0)
            continue;
        const ssize_t n = recv(mFD, buffer, sizeof(buffer), 0);
        // Only errors are skipped; an empty datagram (n == 0) is stored as an empty string.
        if (n < 0)
            continue;
        std::lock_guard<std::mutex> guard(mLock);
        mDatagrams.emplace_back(buffer, static_cast<std::size_t>(n));
        mLastArrival = nowMs();
    }
}

std::vector<std::string> DrawingCapture::datagrams(int quietMs)
{
    // Counting from the call as well makes it wait the full quietMs even if nothing has ever
    // arrived.
    const long start = nowMs();
    while (nowMs() - std::max(start, mLastArrival.load()) < quietMs)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::lock_guard<std::mutex> guard(mLock);
    return mDatagrams;
}
