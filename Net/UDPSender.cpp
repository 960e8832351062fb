/*
 * Sends datagrams to a target resolved once in open(), which must succeed before send() is used.
 * The address is kept and given with every datagram.
 */
#include "Net/UDPSender.h"

#include "Net/Address.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

UDPSender::~UDPSender()
{
    if (mFD >= 0)
        ::close(mFD);
}

bool UDPSender::open(const std::string& host, unsigned short port)
{
    // Resolved first, so an unknown host leaves no socket open.
    if (!resolveAddress(host, port, mAddress, mErrorText))
        return false;
    mFD = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (mFD < 0)
    {
        mErrorText = std::strerror(errno);
        return false;
    }
    return true;
}

bool UDPSender::send(const std::string& datagram)
{
    // Unconnected, so a port nobody listens on reports no error to later sends.
    ssize_t sent;
    // MSG_DONTWAIT makes a full send buffer an immediate error; only an interrupted call is
    // repeated.
    do
        sent = ::sendto(mFD, datagram.data(), datagram.size(), MSG_DONTWAIT | MSG_NOSIGNAL,
                        reinterpret_cast<const sockaddr*>(&mAddress), sizeof(mAddress));
    while (sent < 0 && errno == EINTR);
    return sent == static_cast<ssize_t>(datagram.size());
}
