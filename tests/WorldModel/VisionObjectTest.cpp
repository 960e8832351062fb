/*
 * Checks that vision objects, their names and the world model's tables agree. The tests turn
 * enumeration values into names, look those names up in a fresh world, and make sure that unknown
 * names or values leave both tables at 119 entries.
 */
#include "WorldModel/TestWorld.h"
#include <gtest/gtest.h>
#include <set>

namespace
{
TEST(VisionObjectTest, NamesFollowTheLayoutOfTheEnumeration)
{
    EXPECT_EQ(visionObjectName(F1L), "F1L");
    EXPECT_EQ(visionObjectName(G2R), "G2R");
    EXPECT_EQ(visionObjectName(B), "B");
    EXPECT_EQ(visionObjectName(TEAMMATE1HEAD), "TEAMMATE1HEAD");
    // The numbers fit nine fixed objects followed by five body parts per player, teammates first:
    // the left arm of teammate 10 is 9 + 9 * 5 + 1 = 55.
    EXPECT_EQ(visionObjectName(static_cast<VisionObject>(55)), "TEAMMATE10LEFTARM");
    EXPECT_EQ(visionObjectName(static_cast<VisionObject>(77)), "OPPONENT3LEFTFOOT");
    EXPECT_EQ(visionObjectName(static_cast<VisionObject>(118)), "OPPONENT11RIGHTFOOT");
    EXPECT_EQ(teammateObject(10, LEFTARM), 55);
    EXPECT_EQ(opponentObject(3, LEFTFOOT), 77);
    EXPECT_EQ(opponentObject(11, RIGHTFOOT), 118);
    EXPECT_EQ(visionObjectName(VO_UNKNOWN), "");
}

TEST(VisionObjectTest, WorldModelTableMapsAll119NamesBack)
{
    auto world = makeWorld();
    std::set<std::string> names;
    for (int object = 0; object < VISION_OBJECT_COUNT; ++object)
    {
        const std::string name = visionObjectName(static_cast<VisionObject>(object));
        names.insert(name);
        EXPECT_EQ(world->setVisionObjectMap(name), object) << name;
    }
    // A set drops duplicates, so 119 entries prove that no two objects share a name.
    EXPECT_EQ(names.size(), 119u);
    EXPECT_EQ(world->setVisionObjectMap("TEAMMATE12HEAD"), VO_UNKNOWN);
    EXPECT_EQ(world->setVisionObjectMap(""), VO_UNKNOWN);
    EXPECT_EQ(world->mVisionObjectMap.size(), 119u);
}

TEST(VisionObjectTest, SensesOfUnknownObjectsAreNotStored)
{
    auto world = makeWorld();
    world->setVisionSenseMap(VO_UNKNOWN, 1.0f, 2.0f, 3.0f);
    // The count is one past the last object, 118.
    world->setVisionSenseMap(static_cast<VisionObject>(VISION_OBJECT_COUNT), 1.0f, 2.0f, 3.0f);
    EXPECT_EQ(world->mVisionSenseMap.size(), 119u);
}
}
