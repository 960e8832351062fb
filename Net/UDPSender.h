#ifndef NET_UDPSENDER_H
#define NET_UDPSENDER_H

#include <netinet/in.h>
#include <string>

// Sends datagrams to one address and never waits: a datagram the system
// cannot take at once is dropped. Nothing is received.
class UDPSender
{
public:
    UDPSender() = default;
    ~UDPSender();
    UDPSender(const UDPSender&) = delete;
    UDPSender& operator=(const UDPSender&) = delete;

    // Resolves host and opens the socket; on failure errorText() tells why.
    bool open(const std::string& host, unsigned short port);
    bool isOpen() const { return mFD >= 0; }
    // False when the datagram was not sent (no reader needs to be there
    // for it to be sent).
    bool send(const std::string& datagram);

    const std::string& errorText() const { return mErrorText; }

private:
    int mFD = -1;
    sockaddr_in mAddress{};
    std::string mErrorText;
};

#endif
