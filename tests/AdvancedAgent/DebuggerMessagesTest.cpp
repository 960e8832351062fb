/*
 * Tests how text commands from a debugging program arrive over a TCP connection on the loopback
 * interface. The fixture pairs a Net with a TestServer of its own, so its tests can break the
 * connection without touching others. They cover split messages, an oversize announcement and a
 * close by the peer. The last test uses the process-wide AdvancedAgent and its shared connection,
 * so it clears the pending text before and after. Since delivery takes time, the tests poll until
 * a deadline instead of reading once.
 */
#include "AdvancedAgent/PlanningSingletons.h"
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace
{
// A connection of its own to a loopback peer.
class DebuggerLinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Whatever Init prints is captured and dropped to keep the test output readable.
        testing::internal::CaptureStdout();
        ASSERT_TRUE(link.Init());
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(peer.acceptPlayer());
    }

    // The messages taken until `expected` of them have arrived or the
    // connection was closed; with none expected, what came within 30 ms.
    std::vector<std::string> arrived(std::size_t expected)
    {
        std::vector<std::string> messages;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(expected == 0 ? 30 : 2000);
        // The take comes before the conditions are checked, so messages are fetched at least once
        // and connected is always set. Several takes add to the same vector.
        do
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            connected = link.TakeArrivedMessages(messages);
        } while (connected && messages.size() < expected && std::chrono::steady_clock::now() < deadline);
        return messages;
    }

    // The peer must be declared before the link, whose initialiser asks it for the port; members
    // are built in the order of declaration.
    TestServer peer;
    Net link{"127.0.0.1", peer.port()};
    bool connected = false;
};
} // namespace

TEST_F(DebuggerLinkTest, MessagesArePassedOnOnlyWhenComplete)
{
    EXPECT_TRUE(arrived(0).empty());
    EXPECT_TRUE(connected);
    const std::string both = TestServer::frame("(w (1 0))") + TestServer::frame("(j (0 0 1))");
    // A frame is a four-byte length followed by the text. Two bytes are half a length; the next
    // ten complete it and bring 8 of the 9 characters. The rest holds the last bracket and the
    // whole second frame, so two messages appear at once.
    peer.sendRaw(both.substr(0, 2));
    EXPECT_TRUE(arrived(0).empty());
    peer.sendRaw(both.substr(2, 10));
    EXPECT_TRUE(arrived(0).empty());
    peer.sendRaw(both.substr(12));
    EXPECT_EQ(arrived(2), (std::vector<std::string>{"(w (1 0))", "(j (0 0 1))"}));
    // A zero byte ends the text, as on the server connection.
    peer.sendFrame(std::string("(d (1 2))\0junk", 14));
    EXPECT_EQ(arrived(1), (std::vector<std::string>{"(d (1 2))"}));
    EXPECT_TRUE(link.isValid());
}

TEST_F(DebuggerLinkTest, OversizeAnnouncementClosesTheConnectionWithoutAbortingThePlayer)
{
    testing::internal::CaptureStderr();
    // The length is sent with the high byte first, so these bytes announce 0x4000 = 16384. The
    // text that follows must not be delivered.
    peer.sendRaw(std::string("\x00\x00\x40\x00", 4) + "(w (1 0))");
    EXPECT_TRUE(arrived(1).empty());
    EXPECT_FALSE(connected);
    EXPECT_FALSE(link.isValid());
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("message of 16384 bytes refused"), std::string::npos) << errors;
    // The socket itself has to be closed, not just marked invalid on the player's side.
    EXPECT_TRUE(peer.waitForPlayerClose());
}

TEST_F(DebuggerLinkTest, PeerClosingIsReportedAndEndsTheConnection)
{
    peer.sendFrame("(w (1 0))");
    peer.closePlayer();
    testing::internal::CaptureStderr();
    // Asking for two messages keeps the polling going after the first, until the close is noticed.
    EXPECT_EQ(arrived(2), (std::vector<std::string>{"(w (1 0))"})) << "what came before the close is kept";
    EXPECT_FALSE(link.isValid());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("closed by the peer"), std::string::npos);
    std::vector<std::string> none;
    // Taking from a closed connection keeps returning false.
    EXPECT_FALSE(link.TakeArrivedMessages(none));
}

TEST(DebuggerMessages, ArrivedCommandsWaitUntilTheBehaviourTakesThem)
{
    TestServer& peer = connectedDebuggerPeer();
    AdvancedAgent& advanced = StaticModule<AdvancedAgent>::getInstance();
    advanced.mDebuggerMessage.clear();
    // Receives until the pending text has `size` characters (or 2 s passed).
    const auto receiveUntil = [&](std::size_t size) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (advanced.mDebuggerMessage.size() < size && std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            advanced.receiveDebuggerMessages();
        }
    };
    peer.sendFrame("(w (1 0))");
    peer.sendFrame("(o (2 0 0.3))");
    // 9 characters, a joining space and 13 more make 23. The third command adds a space and 9,
    // which gives 33.
    receiveUntil(23);
    peer.sendFrame("(d (4 0))");
    receiveUntil(33);
    EXPECT_EQ(advanced.takeDebuggerMessage(), "(w (1 0)) (o (2 0 0.3)) (d (4 0))");
    // Taking the text also empties it, so a command is not handed out twice.
    EXPECT_EQ(advanced.takeDebuggerMessage(), "");

    // Commands nobody takes are dropped rather than piling up: four of
    // these fit below the limit, the fifth makes room for itself.
    const std::string big = "(w (1 0))" + std::string(16000, ' ');
    for (int i = 0; i < 4; ++i)
    {
        peer.sendFrame(big);
        // Each text has 16009 characters, and n of them joined by spaces have 16010 * n - 1, so
        // four come to 64039.
        receiveUntil((big.size() + 1) * (i + 1) - 1);
    }
    EXPECT_EQ(advanced.mDebuggerMessage.size(), 4 * (big.size() + 1) - 1);
    peer.sendFrame(big);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // The size has to shrink to that of one message here, so receiveUntil, which waits for growth,
    // would return at once.
    while (advanced.mDebuggerMessage.size() != big.size() && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        advanced.receiveDebuggerMessages();
    }
    EXPECT_EQ(advanced.mDebuggerMessage, big);
    advanced.mDebuggerMessage.clear();
}
