// Every message recorded from a real server is parsed, and every value the
// parser stores is checked against the message text, read here by a small
// independent reader.
#include "Parser/Parser.h"
#include "WorldModel/TestWorld.h"
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
// Either an atom or a list whose first item is its name, so the values of a list start at index 1.
// Access goes through at(), which throws on an empty or too short list, and text that is no number
// reads as 0.
struct Node
{
    bool isList = false;
    std::string atom;
    std::vector<Node> items;

    const std::string& name() const { return items.at(0).atom; }
    float number(std::size_t i) const { return std::strtof(items.at(i).atom.c_str(), nullptr); }
    // Searches the direct items only, not deeper levels, and returns the first list with that name
    // or null. The pointer refers into this node and is valid only while its items stay unchanged.
    const Node* find(const std::string& itemName) const
    {
        for (const Node& item : items)
            if (item.isList && !item.items.empty() && item.name() == itemName)
                return &item;
        return nullptr;
    }
};

// Plain S-expressions as the server writes them: no quoting, no escapes.
std::vector<Node> readExpressions(const std::string& text)
{
    // Holds the lists that are still open, with stack[0] as an outer list that gathers the
    // top-level expressions. For "(time (now 1))" it grows to three nodes, and each closing
    // parenthesis moves the finished node into its parent. The parentheses have to balance: a list
    // still open at the end would not be in the result.
    std::vector<Node> stack(1);
    stack[0].isList = true;
    std::string atom;
    // Two delimiters in a row leave the atom empty, and then no node is added.
    auto endAtom = [&] {
        if (atom.empty())
            return;
        Node node;
        node.atom = atom;
        stack.back().items.push_back(node);
        atom.clear();
    };
    for (char c : text)
    {
        if (c == '(' || c == ')' || c == ' ')
            endAtom();
        if (c == '(')
        {
            stack.emplace_back();
            stack.back().isList = true;
        }
        else if (c == ')')
        {
            // The node is copied before pop_back destroys it; after that, back() is its parent.
            Node done = stack.back();
            stack.pop_back();
            stack.back().items.push_back(done);
        }
        else if (c != ' ')
            atom += c;
    }
    return stack[0].items;
}

// One fixture file and the team from whose view it is checked. With TI_NONE the side is learned
// from the messages.
struct Recording
{
    const char* file;
    const char* ourTeam;
    // Side of the observer when the recording holds no side item.
    TTeamIndex presetSide;
};

// gtest finds this function through the namespace of Recording, so it has to stay in the same one.
// Failure messages then show the file name instead of raw bytes.
void PrintTo(const Recording& recording, std::ostream* out)
{
    *out << recording.file;
}

// What the world model must hold after a message; values not sent in a
// message keep the last sent one.
struct Expected
{
    float gameTime = 0.0f;
    TPlayMode playMode = PM_UNKNOWN;
    TTeamIndex side = TI_NONE;
    int unum = 0;
    // The value a new world holds until the first ACC arrives.
    Vector3f acceleration = Vector3f(0.0f, 0.0f, 9.8f);
    std::string oppTeam;
    HearInfo hear;
};

// Turns limb names from the message into the endings of vision object names: lfoot of teammate 4
// is looked up as TEAMMATE4LEFTFOOT.
const std::map<std::string, const char*> LIMB_SUFFIX = {
    {"head", "HEAD"}, {"llowerarm", "LEFTARM"}, {"rlowerarm", "RIGHTARM"}, {"lfoot", "LEFTFOOT"}, {"rfoot", "RIGHTFOOT"}};

// Expects a name made of a letter, the digit 1 or 2, and L or R. Seen from the right both are
// swapped, so G2R becomes G1L; for any other side the name is returned unchanged.
std::string landmarkSeenBy(std::string name, TTeamIndex side)
{
    if (side == TI_RIGHT)
    {
        name[1] = name[1] == '1' ? '2' : '1';
        name[2] = name[2] == 'L' ? 'R' : 'L';
    }
    return name;
}

Vector3f vectorOf(const Node& item)
{
    return Vector3f(item.number(1), item.number(2), item.number(3));
}

void expectVector(const Vector3f& actual, const Vector3f& expected, const std::string& what)
{
    // Compares without tolerance, as both vectors come from the same decimal text.
    EXPECT_EQ(actual, expected) << what << ": " << actual << " vs " << expected;
}

// Replays one recording per parameter. check() handles a single message: it passes the GS, See and
// hear parts to the other three methods, which work out the expected values, and then compares the
// world with them. mWorld and mExpected carry over from message to message, while mHeard is reset
// for each.
class RecordedMessages : public ::testing::TestWithParam<Recording>
{
protected:
    void check(const std::string& message);
    void checkGameState(const Node& gs);
    void checkVision(const Node& see, std::map<std::string, Vector3f>& seen);
    void checkHear(const Node& hear);

    std::unique_ptr<WorldModel> mWorld;
    Expected mExpected;
    bool mHeard = false;
};

// Time and play mode follow every message that carries them. Side and number are taken only while
// still unset, so a preset side wins over a team item.
void RecordedMessages::checkGameState(const Node& gs)
{
    if (const Node* t = gs.find("t"))
        mExpected.gameTime = t->number(1);
    if (const Node* pm = gs.find("pm"))
    {
        // The name is translated with the world's own table, so this checks the parser's lookup
        // and not the entries of the table.
        const auto& modes = mWorld->getFieldInfo()->mPlayModeMap;
        const auto it = modes.find(pm->items.at(1).atom);
        mExpected.playMode = it != modes.end() ? it->second : PM_UNKNOWN;
    }
    if (const Node* team = gs.find("team"); team != nullptr && mExpected.side == TI_NONE)
        mExpected.side = team->items.at(1).atom == "left" ? TI_LEFT : TI_RIGHT;
    if (const Node* unum = gs.find("unum"); unum != nullptr && mExpected.unum == 0)
        mExpected.unum = std::atoi(unum->items.at(1).atom.c_str());
}

// Collects the expected polar values under the name of the vision object that should hold them.
// Landmark names depend on the side, so a GS that sets the side has to be handled before the See
// of the same message.
void RecordedMessages::checkVision(const Node& see, std::map<std::string, Vector3f>& seen)
{
    const std::string& ourTeam = GetParam().ourTeam;
    for (std::size_t i = 1; i < see.items.size(); ++i)
    {
        const Node& object = see.items[i];
        const std::string& kind = object.name();
        if (kind == "B" || kind[0] == 'F' || kind[0] == 'G')
            seen[kind == "B" ? kind : landmarkSeenBy(kind, mExpected.side)] = vectorOf(*object.find("pol"));
        if (kind != "P")
            continue;
        const std::string team = object.find("team")->items.at(1).atom;
        // The first foreign team name stays the opponent for the rest of the recording. Players of
        // a third team get an empty prefix below and are skipped.
        if (mExpected.oppTeam.empty() && team != ourTeam)
            mExpected.oppTeam = team;
        const std::string prefix = team == ourTeam ? "TEAMMATE" : team == mExpected.oppTeam ? "OPPONENT" : "";
        if (prefix.empty())
            continue;
        const std::string id = object.find("id")->items.at(1).atom;
        // The team and id items are lists as well, so only names known in LIMB_SUFFIX are taken as
        // limbs.
        for (const Node& part : object.items)
            if (part.isList && LIMB_SUFFIX.count(part.name()) > 0)
                seen[prefix + id + LIMB_SUFFIX.at(part.name())] = vectorOf(*part.find("pol"));
    }
}

void RecordedMessages::checkHear(const Node& hear)
{
    // (hear TEAM TIME self|DIRECTION MESSAGE)
    ASSERT_EQ(hear.items.size(), 5u);
    // Set before the letter is examined: a message from the other team still counts as heard, but
    // the stored content stays that of the last own one.
    mHeard = true;
    const std::string& message = hear.items[4].atom;
    // While no side is known, the question mark matches neither l nor r, so a message with either
    // letter is not stored.
    const char ownLetter = mExpected.side == TI_LEFT ? 'l' : mExpected.side == TI_RIGHT ? 'r' : '?';
    if (message[0] != ownLetter)
        return;
    HearInfo& info = mExpected.hear;
    info.team = hear.items[1].atom;
    info.time = hear.number(2);
    const bool own = hear.items[3].atom == "self";
    info.sender = own ? "self" : "others";
    info.direction = own ? -1000.0f : hear.number(3);
    info.message = message;
}

void RecordedMessages::check(const std::string& message)
{
    // parseAll is called separately for its result. Update then gets the same text, so the values
    // compared below have also stood up to being parsed a second time.
    ASSERT_TRUE(mWorld->mParser->parseAll(message)) << message;
    mWorld->Update(message);

    Self& self = *mWorld->getSelf();
    // The expected gyro and foot values come from this message alone, unlike the acceleration,
    // which stays in mExpected until the next ACC.
    Vector3f gyro, leftForce, rightForce, leftCentre, rightCentre;
    std::map<std::string, Vector3f> seen;
    mHeard = false;
    for (const Node& perceptor : readExpressions(message))
    {
        const std::string& kind = perceptor.name();
        if (kind == "time")
            EXPECT_EQ(mWorld->getMySimTime(), perceptor.find("now")->number(1));
        else if (kind == "GS")
            checkGameState(perceptor);
        else if (kind == "GYR")
            gyro = vectorOf(*perceptor.find("rt"));
        else if (kind == "ACC")
            mExpected.acceleration = vectorOf(*perceptor.find("a"));
        else if (kind == "HJ")
        {
            const std::string joint = perceptor.find("n")->items.at(1).atom;
            // The toe joints of robot type 4 are not part of the model.
            if (joint == "llj7" || joint == "rlj7")
                continue;
            const int id = StaticModule<Nao>::getInstance().checkJointIDMap(joint);
            // An id of 0 means that the joint table does not know the name, so there would be no
            // angle to compare.
            ASSERT_NE(id, 0) << joint;
            EXPECT_EQ(StaticModule<Nao>::getInstance().mHingeJointSenseMap[id].angle, perceptor.find("ax")->number(1)) << joint;
        }
        else if (kind == "FRP")
        {
            const std::string foot = perceptor.find("n")->items.at(1).atom;
            // Toe readings, named lf1 and rf1, are passed over because the world keeps the soles
            // only.
            if (foot == "lf" || foot == "rf")
            {
                (foot == "lf" ? leftCentre : rightCentre) = vectorOf(*perceptor.find("c"));
                (foot == "lf" ? leftForce : rightForce) = vectorOf(*perceptor.find("f"));
            }
        }
        else if (kind == "See")
            checkVision(perceptor, seen);
        else if (kind == "hear")
            checkHear(perceptor);
        else
            ADD_FAILURE() << "perceptor not covered by this test: " << kind;
    }

    const FieldInfo& field = *mWorld->getFieldInfo();
    EXPECT_EQ(field.mGameTime, mExpected.gameTime);
    EXPECT_EQ(field.mPlayMode, mExpected.playMode);
    EXPECT_EQ(field.mTeamIndex, mExpected.side);
    EXPECT_EQ(field.mOppTeamName, mExpected.oppTeam);
    EXPECT_EQ(self.GetUnum(), mExpected.unum);
    expectVector(self.mGyroAngularVel, gyro, "gyro");
    expectVector(self.GetAcceleration(), mExpected.acceleration, "accelerometer");
    expectVector(self.mLFForce, leftForce, "left foot force");
    expectVector(self.mRFForce, rightForce, "right foot force");
    expectVector(self.mLFCenter, leftCentre, "left foot centre");
    expectVector(self.mRFCenter, rightCentre, "right foot centre");

    // Goes through all vision objects and not only those in the message, so a value stored for an
    // object that was not seen is caught too: its distance has to be negative.
    for (int object = 0; object < VISION_OBJECT_COUNT; ++object)
    {
        const std::string name = visionObjectName(static_cast<VisionObject>(object));
        const VisionSense& sense = mWorld->getVisionSense(static_cast<VisionObject>(object));
        const auto it = seen.find(name);
        if (it == seen.end())
        {
            EXPECT_LT(sense.distance, 0.0) << name;
            continue;
        }
        // Widening a float to double is exact, so plain equality is right here.
        EXPECT_EQ(sense.distance, static_cast<double>(it->second.x())) << name;
        EXPECT_EQ(sense.theta, static_cast<double>(it->second.y())) << name;
        EXPECT_EQ(sense.phi, static_cast<double>(it->second.z())) << name;
        // Matched entries are removed, so whatever is left after the loop has a name that no
        // vision object bears.
        seen.erase(it);
    }
    // The text after the assertion is evaluated only when it fails, so begin() is never
    // dereferenced on an empty map.
    EXPECT_TRUE(seen.empty()) << "objects without a record, e.g. " << seen.begin()->first;

    EXPECT_EQ(mWorld->getHearingState(), mHeard);
    const HearInfo& heard = mWorld->getHearInfo();
    EXPECT_EQ(heard.team, mExpected.hear.team);
    EXPECT_EQ(heard.time, mExpected.hear.time);
    EXPECT_EQ(heard.sender, mExpected.hear.sender);
    EXPECT_EQ(heard.direction, mExpected.hear.direction);
    EXPECT_EQ(heard.message, mExpected.hear.message);
}

TEST_P(RecordedMessages, EveryStoredValueMatchesTheText)
{
    const Recording& recording = GetParam();
    mWorld = makeWorld(recording.ourTeam);
    // The preset side goes into the world and the expectation alike, before the first message, so
    // that both name the landmarks the same way.
    mWorld->getFieldInfo()->mTeamIndex = recording.presetSide;
    mExpected.side = recording.presetSide;

    std::ifstream in(std::string(TARNWICK_SOURCE_DIR) + "/tests/fixtures/" + recording.file);
    ASSERT_TRUE(in) << recording.file;
    std::string line;
    int messages = 0;
    while (std::getline(in, line))
    {
        if (line.empty() || line[0] == '#')
            continue;
        SCOPED_TRACE(std::string(recording.file) + " message " + std::to_string(++messages));
        check(line);
        // Later messages build on the state left by this one, so going on after a failure would
        // only repeat it.
        if (HasFailure())
            return;
    }
    // Without this check an empty or shortened fixture would pass with little or nothing compared.
    EXPECT_GT(messages, 40);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, RecordedMessages,
    ::testing::Values(Recording{"match_3v3.txt", "Alpha", TI_NONE}, Recording{"match_3v3_left2.txt", "Alpha", TI_NONE},
                      Recording{"match_3v3_left3.txt", "Alpha", TI_NONE},
                      Recording{"match_3v3_right1.txt", "Beta", TI_NONE},
                      Recording{"match_3v3_right2.txt", "Beta", TI_NONE},
                      Recording{"full_11v11_largest.txt", "Alpha", TI_LEFT},
                      Recording{"standing_poses_left.txt", "PoseL", TI_NONE}, Recording{"fallen.txt", "FallL", TI_NONE}),
    [](const ::testing::TestParamInfo<Recording>& info) {
        // gtest allows no dot in a test name, so the name ends before the extension: match_3v3.txt
        // becomes match_3v3. File names have to differ in that part.
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });
}
