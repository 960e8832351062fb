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
        testing::internal::CaptureStdout();
        ASSERT_TRUE(link.Init());
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(peer.acceptPlayer());
    }

    // What has arrived after the peer's bytes had time to come in.
    std::vector<std::string> arrived()
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        std::vector<std::string> messages;
        connected = link.TakeArrivedMessages(messages);
        return messages;
    }

    TestServer peer;
    Net link{"127.0.0.1", peer.port()};
    bool connected = false;
};
} // namespace

TEST_F(DebuggerLinkTest, MessagesArePassedOnOnlyWhenComplete)
{
    EXPECT_TRUE(arrived().empty());
    EXPECT_TRUE(connected);
    const std::string both = TestServer::frame("(w (1 0))") + TestServer::frame("(j (0 0 1))");
    peer.sendRaw(both.substr(0, 2));
    EXPECT_TRUE(arrived().empty());
    peer.sendRaw(both.substr(2, 10));
    EXPECT_TRUE(arrived().empty());
    peer.sendRaw(both.substr(12));
    EXPECT_EQ(arrived(), (std::vector<std::string>{"(w (1 0))", "(j (0 0 1))"}));
    // A zero byte ends the text, as on the server connection.
    peer.sendFrame(std::string("(d (1 2))\0junk", 14));
    EXPECT_EQ(arrived(), (std::vector<std::string>{"(d (1 2))"}));
    EXPECT_TRUE(link.isValid());
}

TEST_F(DebuggerLinkTest, OversizeAnnouncementClosesTheConnectionWithoutAbortingThePlayer)
{
    testing::internal::CaptureStderr();
    peer.sendRaw(std::string("\x00\x00\x40\x00", 4) + "(w (1 0))");
    EXPECT_TRUE(arrived().empty());
    EXPECT_FALSE(connected);
    EXPECT_FALSE(link.isValid());
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("message of 16384 bytes refused"), std::string::npos) << errors;
    EXPECT_TRUE(peer.waitForPlayerClose());
}

TEST_F(DebuggerLinkTest, PeerClosingIsReportedAndEndsTheConnection)
{
    peer.sendFrame("(w (1 0))");
    peer.closePlayer();
    testing::internal::CaptureStderr();
    EXPECT_EQ(arrived(), (std::vector<std::string>{"(w (1 0))"})) << "what came before the close is kept";
    EXPECT_FALSE(link.isValid());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("closed by the peer"), std::string::npos);
    std::vector<std::string> none;
    EXPECT_FALSE(link.TakeArrivedMessages(none));
}

TEST(DebuggerMessages, ArrivedCommandsWaitUntilTheBehaviourTakesThem)
{
    TestServer& peer = connectedDebuggerPeer();
    AdvancedAgent& advanced = StaticModule<AdvancedAgent>::getInstance();
    advanced.mDebuggerMessage.clear();
    peer.sendFrame("(w (1 0))");
    peer.sendFrame("(o (2 0 0.3))");
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    advanced.receiveDebuggerMessages();
    peer.sendFrame("(d (4 0))");
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    advanced.receiveDebuggerMessages();
    EXPECT_EQ(advanced.takeDebuggerMessage(), "(w (1 0)) (o (2 0 0.3)) (d (4 0))");
    EXPECT_EQ(advanced.takeDebuggerMessage(), "");

    // Commands nobody takes are dropped rather than piling up.
    const std::string big(16000, ' ');
    for (int i = 0; i < 5; ++i)
        peer.sendFrame("(w (1 0))" + big);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    advanced.receiveDebuggerMessages();
    EXPECT_LT(advanced.mDebuggerMessage.size(), AdvancedAgent::MAX_PENDING_DEBUGGER_TEXT);
    EXPECT_EQ(advanced.mDebuggerMessage.compare(0, 9, "(w (1 0))"), 0);
    advanced.mDebuggerMessage.clear();
}
