/*
 * Checks that FindResource, LoadResource and LockResource lead from a name and type to stable
 * bytes, and that unknown names, types, modules and handles give an empty result.
 */
#include "platform/resources/resources.h"

#include <gtest/gtest.h>

namespace {

TEST(Resources, FindsByTypeAndNameWithoutRegardToCase) {
    const char* spellings[] = {"fontfile1", "FONTFILE1", "FontFile1"};
    const void* first = nullptr;
    for (const char* name : spellings) {
        HRSRC info = FindResource(kProgramInstance, name, "chinesefont");
        ASSERT_TRUE(info) << name;
        EXPECT_EQ(SizeofResource(kProgramInstance, info), 59392u);
        const void* bytes = LockResource(LoadResource(kProgramInstance, info));
        ASSERT_NE(bytes, nullptr);
        // The first spelling sets the address that the other two must match, so case affects
        // neither the lookup nor the data.
        if (first == nullptr)
            first = bytes;
        EXPECT_EQ(bytes, first) << "a locked resource stays where it is";
    }
}

TEST(Resources, RefusesWhatIsNotThere) {
    EXPECT_FALSE(FindResource(kProgramInstance, "fontfile4", "CHINESEFONT"));
    EXPECT_FALSE(FindResource(kProgramInstance, "fontfile0", "BITMAP"));
    EXPECT_FALSE(FindResource(HINSTANCE{7}, "fontfile0", "CHINESEFONT"));
    EXPECT_FALSE(FindResource(kProgramInstance, nullptr, "CHINESEFONT"));
    // Neither handle came from a lookup, so both must be refused.
    EXPECT_FALSE(LoadResource(kProgramInstance, HRSRC{0xFFFF}));
    EXPECT_FALSE(LoadResource(kProgramInstance, HRSRC{}));
    EXPECT_EQ(LockResource(HGLOBAL{0xFFFF}), nullptr);
    EXPECT_EQ(LockResource(HGLOBAL{}), nullptr);
}

} // namespace
