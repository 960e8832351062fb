#ifndef NET_ADDRESS_H
#define NET_ADDRESS_H

#include <netinet/in.h>
#include <string>

// The IPv4 address of host (a name or a dotted address) with the port; false,
// with `error` telling why, when the host is not found.
bool resolveAddress(const std::string& host, unsigned short port, sockaddr_in& address, std::string& error);

#endif
