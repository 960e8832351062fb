#ifndef TESTS_SUPPORT_TESTSERVER_H
#define TESTS_SUPPORT_TESTSERVER_H

#include <string>

// A loopback stand-in for the simulation server: listens on an ephemeral
// port of 127.0.0.1, accepts one player and exchanges length-prefixed
// messages with it. Every wait is bounded so a faulty player cannot hang a
// test.
class TestServer
{
public:
    TestServer();
    ~TestServer();

    int port() const { return mPort; }
    bool acceptPlayer(int timeoutMs = 5000);
    // One framed message from the player; false on timeout or closed socket.
    bool receiveFrame(std::string& payload, int timeoutMs = 5000);
    // Raw bytes exactly as they arrive (for checking the framing itself).
    bool receiveBytes(std::string& bytes, std::size_t count, int timeoutMs = 5000);
    void sendFrame(const std::string& payload);
    void sendRaw(const std::string& bytes);
    // True when the player closed its end (nothing more arrives).
    bool waitForPlayerClose(int timeoutMs = 5000);
    void closePlayer();

    static std::string frame(const std::string& payload);

private:
    bool waitReadable(int fd, int timeoutMs);

    int mListenFD;
    int mPlayerFD;
    int mPort;
};

#endif
