/*
 * Checks that an action written as text by save() comes back unchanged through load(), and that a
 * text load() refuses alters nothing. The sample action feeds both the round trip and the broken
 * inputs, which are cut out of its own saved text. One test pins the exact layout, so a change of
 * format shows up there even if save() and load() still agree with each other.
 */
#include "Trainer_Client/action.h"
#include <gtest/gtest.h>
#include <sstream>

namespace
{
action sampleAction()
{
    action act;
    act.name = "wave arms#1";
    act.repeat = 1;
    for (int s = 0; s < 2; ++s)
    {
        state st;
        // Fractions such as 2.0 / 3.0 and 1e-7 have no short decimal form, so they come back equal
        // only if save() writes enough digits.
        st.min_time = s == 0 ? 0.1 : -1.0;
        st.arr = s == 0 ? 2.0 / 3.0 : 1e-7;
        for (int j = 0; j < state::JOINT_COUNT; ++j)
        {
            st.angle[j] = -179.99f + 17.3f * j + s / 3.0f;
            st.gain[j] = 0.1f * (j + 1);
            st.precision[j] = 1.0f / (j + 3);
            st.imp[j] = (j + s) % 3 == 0;
        }
        act.states.push_back(st);
    }
    return act;
}

void expectSameStates(const action& a, const action& b)
{
    // Ends the helper on a size mismatch, because the loop below indexes b by the size of a.
    ASSERT_EQ(a.states.size(), b.states.size());
    for (std::size_t s = 0; s < a.states.size(); ++s)
    {
        EXPECT_EQ(a.states[s].min_time, b.states[s].min_time);
        EXPECT_EQ(a.states[s].arr, b.states[s].arr);
        for (int j = 0; j < state::JOINT_COUNT; ++j)
        {
            EXPECT_EQ(a.states[s].angle[j], b.states[s].angle[j]) << s << "/" << j;
            EXPECT_EQ(a.states[s].gain[j], b.states[s].gain[j]) << s << "/" << j;
            EXPECT_EQ(a.states[s].precision[j], b.states[s].precision[j]) << s << "/" << j;
            EXPECT_EQ(a.states[s].imp[j], b.states[s].imp[j]) << s << "/" << j;
        }
    }
}
} // namespace

TEST(ActionText, SavedActionLoadsBackExactly)
{
    const action original = sampleAction();
    std::stringstream text;
    original.save(text);
    action loaded;
    ASSERT_TRUE(loaded.load(text)) << text.str();
    // The name is kept as one word that cannot end the record early.
    EXPECT_EQ(loaded.name, "wave_arms_1");
    EXPECT_EQ(loaded.repeat, 1);
    expectSameStates(original, loaded);
}

TEST(ActionText, LayoutOfTheText)
{
    action act;
    act.name = "";
    act.states.resize(1);
    act.states[0].imp[19] = true;
    act.states[0].angle[0] = 30.0f;
    std::ostringstream text;
    act.save(text);
    // Nineteen zeros: with the one value set before or after them they make a row of twenty
    // joints. The "_" stands for the empty name, and "1 0" is one state and repeat 0.
    const std::string zeros = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 ";
    EXPECT_EQ(text.str(), "_\n1 0\n-1 -1\n30 " + zeros + "\n0 " + zeros + "\n0 " + zeros + "\n" + zeros + "1 \n#\n\n");
}

// A text that does not read as a whole action up to its '#' leaves the
// action as it was.
TEST(ActionText, BrokenTextsLeaveTheActionUnchanged)
{
    std::stringstream good;
    sampleAction().save(good);
    const std::string text = good.str();
    // Start of the first state, just past the second line break: with "wave_arms_1\n2 1\n" the
    // breaks are at 11 and 15, so this is 16. The text ends in "#\n\n", so cutting three
    // characters below removes the end mark too.
    const std::size_t firstState = text.find('\n', text.find('\n') + 1) + 1;
    const std::string broken[] = {
        "",
        "name",
        "name -1 0 #",
        "name 3 0 " + text.substr(firstState),            // fewer states than announced
        text.substr(0, text.size() - 3) + "x\n",            // wrong end mark
        text.substr(0, text.size() - 3),                    // no end mark
        "name 1000000000 0 #",                               // a count the text does not hold
        text.substr(0, firstState) + "abc " + text.substr(firstState),
    };
    for (const std::string& input : broken)
    {
        action act = sampleAction();
        act.name = "kept";
        std::istringstream in(input);
        EXPECT_FALSE(act.load(in)) << input.substr(0, 60);
        EXPECT_EQ(act.name, "kept");
        EXPECT_EQ(act.repeat, 1);
        expectSameStates(act, sampleAction());
    }
}
