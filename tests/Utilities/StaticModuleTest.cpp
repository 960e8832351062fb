#include "Utilities/StaticModule.h"

#include <gtest/gtest.h>

namespace
{
struct Probe
{
    int mValue = 42;
};
struct NeverCreated
{
};
} // namespace

// The messages name a fixed line per check (17, 28, 40), which tells the
// three misuses apart; they are part of the message, not the header's layout.
TEST(StaticModuleDeathTest, MisuseIsAnAssertionFailure)
{
    EXPECT_DEATH(StaticModule<NeverCreated>::getInstance(), "Utilities/StaticModule:28: .*getInstance.*Assertion `0' failed");
    EXPECT_DEATH(StaticModule<NeverCreated>::getInstancePtr(), "Utilities/StaticModule:40: .*Assertion `0' failed");
    EXPECT_DEATH(
        {
            StaticModule<Probe>::init();
            StaticModule<Probe>::init();
        },
        "Utilities/StaticModule:17: static void StaticModule<T>::init\\(\\) \\[with T = .*Probe\\]: Assertion `0' failed");
}

TEST(StaticModule, InitCreatesOneInstance)
{
    ASSERT_FALSE(StaticModule<Probe>::exists());
    StaticModule<Probe>::init();
    ASSERT_TRUE(StaticModule<Probe>::exists());
    EXPECT_EQ(StaticModule<Probe>::getInstance().mValue, 42);
    EXPECT_EQ(StaticModule<Probe>::getInstancePtr(), &StaticModule<Probe>::getInstance());
}
