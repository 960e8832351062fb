/*
 * Wraps one IPv4 stream descriptor. A descriptor of -1 means closed, and reopen() replaces it,
 * after which bind and connect have to be done again. Failed system calls leave their reason in
 * mErrorText, which a later success does not clear, so it is meaningful only right after a
 * failure.
 */
#include "Net/TCPSocket.h"

#include "Net/Address.h"

#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

TCPSocket::TCPSocket() : mFD(::socket(AF_INET, SOCK_STREAM, 0))
{
    if (mFD < 0)
        mErrorText = std::strerror(errno);
}

TCPSocket::~TCPSocket()
{
    close();
}

bool TCPSocket::bind(unsigned short port)
{
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_ANY);
    if (mFD < 0 || ::bind(mFD, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0)
    {
        // Without a descriptor no system call was made and errno would be stale, so EBADF stands
        // in.
        mErrorText = std::strerror(mFD < 0 ? EBADF : errno);
        return false;
    }
    return true;
}

bool TCPSocket::connect(const std::string& host, unsigned short port)
{
    sockaddr_in addr{};
    if (!resolveAddress(host, port, addr, mErrorText))
        return false;
    int result;
    do
        result = ::connect(mFD, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    while (result != 0 && errno == EINTR);
    if (result != 0)
    {
        mErrorText = std::strerror(errno);
        return false;
    }
    return true;
}

void TCPSocket::close()
{
    if (mFD >= 0)
        ::close(mFD);
    // Makes a second close harmless, such as the destructor's after an explicit one; the number
    // may by then belong to another file.
    mFD = -1;
}

bool TCPSocket::reopen()
{
    close();
    mFD = ::socket(AF_INET, SOCK_STREAM, 0);
    if (mFD < 0)
        mErrorText = std::strerror(errno);
    return mFD >= 0;
}

long TCPSocket::send(const char* data, std::size_t length)
{
    std::size_t sent = 0;
    while (sent < length)
    {
        // MSG_NOSIGNAL turns a broken connection into an EPIPE error instead of a SIGPIPE, which
        // by default ends the process.
        const ssize_t n = ::send(mFD, data + sent, length - sent, MSG_NOSIGNAL);
        if (n >= 0)
        {
            // The system may take only part of the data; the loop goes on with the rest.
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
        {
            // Waits without a time limit until the socket accepts data again, rather than
            // spinning.
            fd_set writable;
            FD_ZERO(&writable);
            FD_SET(mFD, &writable);
            ::select(mFD + 1, nullptr, &writable, nullptr, nullptr);
            continue;
        }
        mErrorText = std::strerror(errno);
        return -1;
    }
    return static_cast<long>(sent);
}

long TCPSocket::recv(char* buffer, std::size_t length)
{
    ssize_t n;
    do
        n = ::recv(mFD, buffer, length, 0);
    while (n < 0 && errno == EINTR);
    if (n < 0)
        mErrorText = std::strerror(errno);
    return static_cast<long>(n);
}
