/*
 * Checks how a team mate's spoken report is decoded, by sending complete server messages through
 * WorldModel::Update. A report names a player, the two forwards, that player's position and the
 * ball's. The tests encode known values, let the world hear them and compare the stored positions
 * and roles; then they confirm that reports from the other team or with unreadable content leave
 * the earlier state alone.
 */
#include "NumberCode.h"
#include "TestWorld.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
class HeardReportTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The world plays for team Alpha, so only reports heard under that name count as its own.
        mWorld = makeWorld("Alpha");
        // The roles of the forwards the report names, which count the
        // cycles since it was heard.
        mWorld->mForwardsByOrder = false;
    }

    // One server message for player `unum` of the left team with a hear
    // percept in the current four-atom form.
    void hear(int unum, const std::string& team, const std::string& text)
    {
        // The number is set on the player and written into the message below, so that the two
        // agree.
        mWorld->getSelf()->setUnum(unum);
        // Time moves on by 0.02 with every message, so no two messages carry the same time.
        mNow += 0.02f;
        char head[160];
        std::snprintf(head, sizeof(head), "(time (now %.2f))(GS (unum %d) (team left) (t 1.00) (pm PlayOn))", mNow, unum);
        mWorld->Update(std::string(head) + "(hear " + team + " 1.00 -35.20 " + text + ")");
    }

    static std::string report(int subject, float x, float y, float bx, float by)
    {
        // Player numbers are sent as the character 48 + number: 10 becomes ':' and 11 becomes ';'.
        // The fixed ";7" therefore names 11 and 7 as forwards. With four characters for each of
        // the four coordinates, a report is 4 + 16 = 20 characters long.
        return std::string("l") + static_cast<char>(48 + subject) + ";7" + encodeNumber(x) + encodeNumber(y)
               + encodeNumber(bx) + encodeNumber(by);
    }

    static void expectDecoded(const Vector3f& got, float x, float y)
    {
        // 18 mantissa bits; zero comes back as about 3e-5.
        EXPECT_NEAR(got.x(), x, std::max(std::fabs(x) * 8e-6f, 4e-5f));
        // The relative bound allows 1.2e-4 at 15 m; the floor of 4e-5 takes over below 5 m, where
        // the error near zero would exceed it.
        EXPECT_NEAR(got.y(), y, std::max(std::fabs(y) * 8e-6f, 4e-5f));
    }

    std::unique_ptr<WorldModel> mWorld;
    float mNow = 100.0f;
};
} // namespace

TEST_F(HeardReportTest, RoundTripForEveryPlayerAcrossTheField)
{
    for (int listener = 2; listener <= 11; ++listener)
        for (int subject = 2; subject <= 11; ++subject)
            for (float x = -15.0f; x <= 15.0f; x += 7.3f)
                for (float y = -10.0f; y <= 10.0f; y += 4.9f)
                {
                    const float bx = -x * 0.5f, by = y * 0.3f;
                    const std::string text = report(subject, x, y, bx, by);
                    ASSERT_EQ(text.size(), 20u);
                    // Blanks and parentheses structure the server message, so one inside the
                    // report would break up the hear percept.
                    ASSERT_EQ(text.find_first_of(" ()"), std::string::npos) << text;
                    hear(listener, "Alpha", text);
                    ASSERT_EQ(mWorld->getHearInfo().message, text);
                    // A report about the listener itself lands in its Self object; others are
                    // found in the team list, which is indexed from 0.
                    const Player& reported =
                        subject == listener ? *mWorld->getSelf() : mWorld->getTmm(subject - 1);
                    expectDecoded(reported.mHearPos, x, y);
                    expectDecoded(mWorld->getBall()->mHearPos, bx, by);
                    EXPECT_EQ(mWorld->mRoleForward1->GetUnum(), 11);
                    EXPECT_EQ(mWorld->mRoleForward2->GetUnum(), 7);
                }
}

TEST_F(HeardReportTest, OtherTeamAndUnreadableReportsChangeNothing)
{
    hear(4, "Alpha", report(3, 1, 2, 3, 4));
    // Held by value, so the later messages cannot change what is compared.
    const HearInfo kept = mWorld->getHearInfo();
    // Set to 3 by hand: an accepted report would restart the count, while an ignored one lets it
    // go on to 4.
    mWorld->mHearCycles = 3;
    const std::string forged = report(4, 9, 9, 9, 9);
    // substr(4) drops the four leading characters, so the first two texts keep valid coordinates
    // and fail by a player number alone: '<' is 48 + 12 and '/' is 48 - 1.
    const std::string badDigits[] = {
        "l<;7" + forged.substr(4), // subject 12
        "l4/7" + forged.substr(4), // forward 1 is -1
        "l4;7@@@@",                // too short
    };

    hear(4, "Beta", forged); // the other team, even with the own side's letter
    EXPECT_EQ(mWorld->getHearInfo().message, kept.message);
    EXPECT_EQ(mWorld->mHearCycles, 4) << "an opponent's message must not refresh the report";
    for (const std::string& text : badDigits)
    {
        hear(4, "Alpha", text);
        // The listener is player 4, about whom only the rejected reports speak, so its heard
        // position stays at zero. The ball keeps (3, 4) from the first report instead of the
        // forged (9, 9).
        expectDecoded(mWorld->getSelf()->mHearPos, 0, 0);
        expectDecoded(mWorld->getBall()->mHearPos, 3, 4);
    }
    EXPECT_EQ(mWorld->mRoleForward1->GetUnum(), 11);
}
