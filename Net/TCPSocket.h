#ifndef NET_TCPSOCKET_H
#define NET_TCPSOCKET_H

#include <cstddef>
#include <string>

// A small POSIX TCP stream socket: open on construction, bind, connect,
// checked send and receive, close, open again.
class TCPSocket
{
public:
    TCPSocket();
    ~TCPSocket();
    TCPSocket(const TCPSocket&) = delete;
    TCPSocket& operator=(const TCPSocket&) = delete;

    // Binds to the local wildcard address and the given port (0: any).
    bool bind(unsigned short port);
    // Resolves host (a name or a dotted address) and connects. On failure
    // errorText() tells why.
    bool connect(const std::string& host, unsigned short port);
    void close();
    // Closes the socket and opens a fresh one, ready to bind and connect.
    bool reopen();
    int getFD() const { return mFD; }

    // Sends every byte, retrying after interruption or would-block.
    // Returns the number of bytes sent, or -1 on any other error.
    long send(const char* data, std::size_t length);
    // Receives at most length bytes, retrying after interruption. Returns the
    // system result: bytes read, 0 when the peer closed, -1 on error.
    long recv(char* buffer, std::size_t length);

    const std::string& errorText() const { return mErrorText; }

private:
    int mFD;
    std::string mErrorText;
};

#endif
