#ifndef NET_NET_H
#define NET_NET_H

#include "Net/TCPSocket.h"
#include <map>
#include <string>
#include <vector>

// One TCP connection carrying text messages, each framed by its payload
// length as 4 bytes in network byte order.
class Net
{
public:
    // Largest payload accepted on receipt: header and payload fill the buffer.
    static const unsigned int BUFFER_SIZE = 16384;
    static const unsigned int MAX_PAYLOAD = BUFFER_SIZE - 4;

    Net(std::string host, int port);

    bool Init();
    void Done();
    void SetServer(std::string host) { mHost = host; }
    void SetPort(int port) { mPort = port; }
    const std::string& Host() const { return mHost; }
    int Port() const { return mPort; }
    bool isValid() const { return mConnected; }
    // True once the peer closed the connection (or it broke) while receiving.
    bool isClosedByPeer() const { return mClosedByPeer; }

    bool SelectInput();
    // Whether input arrives within `seconds` (never aborts).
    bool WaitForInput(double seconds);
    // Closes the connection and opens it again; false, with the connection
    // counted as lost to the peer, when the server cannot be reached.
    bool Reconnect();
    // Whether input is waiting right now (never blocks).
    bool HasInput();
    void PutMessage(std::string const& msg);
    // Receives one message. False when the connection was closed by the peer
    // before a complete message arrived; the closed connection is reported on
    // standard error and the connection is no longer valid.
    bool GetMessage(std::string& msg);
    // Appends the messages that have arrived completely, without waiting;
    // a message still arriving is kept for a later call. A peer that closed
    // or announced an oversize message is reported on standard error and
    // the connection is closed. False when the connection is not open.
    bool TakeArrivedMessages(std::vector<std::string>& messages);

private:
    // Reads exactly `length` bytes into `target`; false when the peer is gone.
    bool receiveExactly(char* target, unsigned int length);
    void reportConnectionFailure(const std::string& text);
    void closeAfterPeerFault(const std::string& reason);
    // select() on the socket for reading until `deadline`: 1 readable, 0 timed out, -1 failed.
    int waitReadable(const struct timeval& deadline);

    TCPSocket mSocket;
    std::string mHost;
    int mPort;
    bool mConnected;
    bool mClosedByPeer;
    // Bytes received by TakeArrivedMessages that do not yet form a message.
    std::string mPending;
};

// The connections of the process by name: "Main" (simulation server) and
// "GuiDebugger" (debugging program).
class NetManager
{
public:
    NetManager() = default;
    void addNetwork(std::string name);
    Net& selectNetwork(std::string name);

private:
    std::map<std::string, Net*> mNetworks;
};

#endif
