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
    if (!StaticModule<Probe>::exists())
        StaticModule<Probe>::init();
    EXPECT_EQ(StaticModule<Probe>::getInstance().mValue, 42);
    EXPECT_EQ(StaticModule<Probe>::getInstancePtr(), &StaticModule<Probe>::getInstance());
}
