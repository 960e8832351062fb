/*
 * Drives the TCP client against a server object in the same process over the loopback address,
 * from connecting through sending and receiving to closing or losing the peer. A message travels
 * as a four-byte big-endian length followed by that many payload bytes. The client reports to
 * stdout and stderr, so tests capture these streams around calls whose text they compare or want
 * to keep out of the output.
 */
#include "Net/Net.h"
#include "Support/TestServer.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace
{
// A client and a server that are already joined. The member order matters: net takes server.port()
// in its initializer, so server has to be declared before it.
struct Connected
{
    TestServer server;
    Net net{"127.0.0.1", server.port()};

    Connected()
    {
        testing::internal::CaptureStdout();
        EXPECT_TRUE(net.Init());
        testing::internal::GetCapturedStdout();
        // Accepting after Init works in a single thread because a listening socket completes the
        // connection on its own and queues it until it is accepted.
        EXPECT_TRUE(server.acceptPlayer());
    }
};

void shortPause() { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }
} // namespace

TEST(Net, InitReportsTheAddressAndConnects)
{
    TestServer server;
    Net net("127.0.0.1", server.port());
    testing::internal::CaptureStdout();
    ASSERT_TRUE(net.Init());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "connecting to TCP 127.0.0.1:" + std::to_string(server.port()) + "\n");
    EXPECT_TRUE(net.isValid());

    testing::internal::CaptureStdout();
    net.Done();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "closed connection to 127.0.0.1:" + std::to_string(server.port()) + "\n");
    EXPECT_FALSE(net.isValid());
}

TEST(Net, InitFailsWithoutAListener)
{
    // The short-lived server only supplies a port number on which nobody listens any more once the
    // scope has ended, so the connection is refused.
    int port;
    {
        TestServer closed;
        port = closed.port();
    }
    Net net("127.0.0.1", port);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(net.Init());
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "connecting to TCP 127.0.0.1:" + std::to_string(port) + "\nconnection failed with: 'Connection refused'\n");
    EXPECT_EQ(err, "connection failed with: 'Connection refused'\n");
    EXPECT_FALSE(net.isValid());
}

TEST(Net, InitFailsForAnUnknownHost)
{
    // The .invalid domain is reserved and never resolves. The reason printed after the quote
    // depends on the platform's resolver, so only the start of the message is compared.
    Net net("no-such-host.invalid", 3100);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(net.Init());
    testing::internal::GetCapturedStdout();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("connection failed with: '"), std::string::npos);
}

TEST(Net, PutMessageFramesWithBigEndianLength)
{
    Connected c;
    c.net.PutMessage("");
    c.net.PutMessage(std::string(300, 'x'));
    std::string header;
    ASSERT_TRUE(c.server.receiveBytes(header, 4));
    // 300 is 1 * 256 + 44, and octal 54 is 44. The length 4 has to be given because the literal
    // begins with zero bytes.
    EXPECT_EQ(header, std::string("\0\0\1\54", 4)); // 0 0 1 44: the empty message sent nothing
    std::string payload;
    ASSERT_TRUE(c.server.receiveBytes(payload, 300));
    EXPECT_EQ(payload, std::string(300, 'x'));
}

TEST(Net, GetMessageAssemblesPieces)
{
    Connected c;
    // The cuts fall inside the header (after 1 byte), at its end (after 4) and inside the payload
    // (after 9). The pauses make it likely that the pieces arrive in separate reads.
    const std::string framed = TestServer::frame("(time (now 1.00))");
    std::thread sender([&] {
        c.server.sendRaw(framed.substr(0, 1));
        shortPause();
        c.server.sendRaw(framed.substr(1, 3));
        shortPause();
        c.server.sendRaw(framed.substr(4, 5));
        shortPause();
        c.server.sendRaw(framed.substr(9));
    });
    std::string msg;
    EXPECT_TRUE(c.net.GetMessage(msg));
    sender.join();
    EXPECT_EQ(msg, "(time (now 1.00))");
}

TEST(Net, GetMessageAcceptsAFullBufferAndStopsAtAZeroByte)
{
    Connected c;
    const std::string largest(Net::MAX_PAYLOAD, 'a');
    // Sending has its own thread so that a large frame cannot block the test when the socket
    // buffers fill up before the client reads.
    std::thread sender([&] {
        c.server.sendFrame(largest);
        c.server.sendFrame(std::string("ab\0cd", 5));
        c.server.sendFrame("next");
    });
    std::string msg;
    ASSERT_TRUE(c.net.GetMessage(msg));
    EXPECT_EQ(msg, largest);
    ASSERT_TRUE(c.net.GetMessage(msg));
    EXPECT_EQ(msg, "ab");
    ASSERT_TRUE(c.net.GetMessage(msg));
    EXPECT_EQ(msg, "next"); // the bytes after the zero did not leak into the stream
    sender.join();
}

TEST(NetDeathTest, OversizeHeaderAborts)
{
    // The threadsafe style starts the test binary anew for the child process, and the abort ends
    // that child only.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            Connected c;
            c.server.sendRaw(std::string("\0\0\x3f\xfd", 4)); // 16381
            std::string msg;
            c.net.GetMessage(msg);
        },
        "message too long; aborting");
}

TEST(Net, ClosedConnectionEndsTheReceiveWithoutSpinning)
{
    Connected c;
    c.server.sendRaw(std::string("\0\0", 2)); // half a header, then the server goes away
    c.server.closePlayer();
    testing::internal::CaptureStderr();
    std::string msg;
    // The first call meets the end of the stream in the middle of a header, the second an already
    // ended connection. Both have to return false instead of waiting for the other two header
    // bytes.
    EXPECT_FALSE(c.net.GetMessage(msg));
    EXPECT_FALSE(c.net.GetMessage(msg));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("closed by the server"), std::string::npos);
    EXPECT_TRUE(c.net.isClosedByPeer());
    EXPECT_FALSE(c.net.isValid());
}
