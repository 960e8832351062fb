/*
 * Turns a host name or dotted address into an IPv4 socket address through the system resolver.
 */
#include "Net/Address.h"

#include <netdb.h>
#include <sys/socket.h>

bool resolveAddress(const std::string& host, unsigned short port, sockaddr_in& address, std::string& error)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    const int status = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (status != 0 || found == nullptr)
    {
        error = std::string("host not found: ") + host + " (" + gai_strerror(status) + ")";
        return false;
    }
    // Copied before the result list is freed; the cast holds because the hints admit only AF_INET.
    address = *reinterpret_cast<sockaddr_in*>(found->ai_addr);
    ::freeaddrinfo(found);
    address.sin_port = htons(port);
    return true;
}
