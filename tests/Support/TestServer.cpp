/*
 * Plays the server side of a TCP connection to one player on the loopback interface. The
 * constructor already listens, acceptPlayer() takes the connection, and the send and receive
 * methods then work on that socket. A frame is a four-byte big-endian length followed by the
 * payload; waits for incoming data go through waitReadable().
 */
#include "TestServer.h"

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

TestServer::TestServer() : mListenFD(socket(AF_INET, SOCK_STREAM, 0)), mPlayerFD(-1), mPort(0)
{
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    bind(mListenFD, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    // Listening from here on lets a player connect before acceptPlayer() is called; the connection
    // waits in the backlog.
    listen(mListenFD, 1);
    socklen_t len = sizeof(addr);
    getsockname(mListenFD, reinterpret_cast<sockaddr*>(&addr), &len);
    mPort = ntohs(addr.sin_port);
}

TestServer::~TestServer()
{
    closePlayer();
    close(mListenFD);
}

bool TestServer::waitReadable(int fd, int timeoutMs)
{
    pollfd p{fd, POLLIN, 0};
    // A closed connection also counts as readable, and the following recv then returns 0. Timeouts
    // and poll errors both give false.
    return poll(&p, 1, timeoutMs) == 1;
}

bool TestServer::acceptPlayer(int timeoutMs)
{
    if (!waitReadable(mListenFD, timeoutMs))
        return false;
    mPlayerFD = accept(mListenFD, nullptr, nullptr);
    return mPlayerFD >= 0;
}

bool TestServer::receiveBytes(std::string& bytes, std::size_t count, int timeoutMs)
{
    bytes.clear();
    char chunk[4096];
    while (bytes.size() < count)
    {
        // The timeout applies to each wait, not to the whole read. On failure `bytes` keeps what
        // had arrived.
        if (!waitReadable(mPlayerFD, timeoutMs))
            return false;
        // Never asks for more than is still missing, so the start of the next frame stays in the
        // socket.
        const std::size_t want = std::min(sizeof(chunk), count - bytes.size());
        const ssize_t n = recv(mPlayerFD, chunk, want, 0);
        if (n <= 0)
            return false;
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    return true;
}

bool TestServer::receiveFrame(std::string& payload, int timeoutMs)
{
    std::string header;
    if (!receiveBytes(header, 4, timeoutMs))
        return false;
    uint32_t length;
    std::memcpy(&length, header.data(), 4);
    return receiveBytes(payload, ntohl(length), timeoutMs);
}

std::string TestServer::frame(const std::string& payload)
{
    // The payload "hello" goes out as the bytes 0, 0, 0, 5 and then its five letters.
    const uint32_t length = htonl(static_cast<uint32_t>(payload.size()));
    return std::string(reinterpret_cast<const char*>(&length), 4) + payload;
}

void TestServer::sendFrame(const std::string& payload)
{
    sendRaw(frame(payload));
}

void TestServer::sendRaw(const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size())
    {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return instead of a SIGPIPE that would end the test process.
        const ssize_t n = send(mPlayerFD, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += static_cast<std::size_t>(n);
    }
}

bool TestServer::waitForPlayerClose(int timeoutMs)
{
    char chunk[4096];
    // Data still pending is read and discarded until recv reports the end or an error; each read
    // starts a new timeout.
    while (waitReadable(mPlayerFD, timeoutMs))
        if (recv(mPlayerFD, chunk, sizeof(chunk), 0) <= 0)
            return true;
    return false;
}

void TestServer::closePlayer()
{
    if (mPlayerFD >= 0)
        close(mPlayerFD);
    // Resetting to -1 makes a second call harmless, such as the destructor's after a test has
    // closed the connection.
    mPlayerFD = -1;
}
