// Pictures named by stored ids: a guest picture id that is no index falls back to the default
// avatar, and only a digits-only social id reaches a picture link.

#include "game/match/test_game_fixture.h"

using namespace game_test;

// An id counts only if it consists of digits and, read as a number, falls inside the picture list.
TEST(ProfilePictures, AGuestIdThatIsNoIndexGivesTheDefaultAvatar)
{
    Match m(2);
    ASSERT_TRUE(m.ok);
    const UIManager& ui = *m.scene.ui;
    // The cases depend on this size: with 20 pictures "19" is the last valid id and "20" the first
    // beyond the end.
    ASSERT_EQ(ui.mGuestPictures.size(), 20u);
    struct Case
    {
        const char* id;
        bool valid;
        std::size_t index;
    };
    const Case cases[] = {
        {"0", true, 0},    {"3", true, 3},
        {"19", true, 19},  {"007", true, 7},
        {"20", false, 0},  {"-1", false, 0},
        {"+3", false, 0},  {"", false, 0},
        {" 3", false, 0},  {"3 ", false, 0},
        {"3x", false, 0},  {"abc", false, 0},
        {"1e1", false, 0}, {"99999999999999999999999", false, 0}, // past every integer
    };
    for (const Case& c : cases)
    {
        // The index is used only for valid cases; the zeros in the other rows are fillers.
        const std::string expected = c.valid ? ui.mGuestPictures[c.index] : ui.mDefaultAvatar;
        EXPECT_EQ(ui.GuestPictureFor(c.id), expected) << "id '" << c.id << "'";
    }
    EXPECT_FALSE(ui.mDefaultAvatar.empty());
    // This lookup takes a number and reads mPictures, not mGuestPictures. Both ends are tried: -1
    // and the list's size give the default avatar.
    EXPECT_EQ(ui.FetchGuestPicture(0), ui.mPictures[0]);
    EXPECT_EQ(ui.FetchGuestPicture(-1), ui.mDefaultAvatar);
    EXPECT_EQ(ui.FetchGuestPicture(static_cast<int>(ui.mPictures.size())), ui.mDefaultAvatar);
}

// One character other than an ASCII digit empties the result, so an id cannot add a path segment
// or a query parameter to the link.
TEST(ProfilePictures, OnlyADigitsOnlySocialIdMakesAPictureLink)
{
    struct Case
    {
        const char* id;
        const char* path;
    };
    const Case cases[] = {
        {"10157003952812345", "/10157003952812345/picture?width=500&height=500"},
        {"1", "/1/picture?width=500&height=500"},
        {"", ""},
        {"12a", ""},
        {"-12", ""},
        {"../../me", ""},
        {"123/feed", ""},
        {"123?access_token=x", ""},
        {"123&width=1", ""},
        {"12 3", ""},
        {"\xEF\xBC\x91\xEF\xBC\x92", ""},          // full-width digits
        {"123456789012345678901234567890123", ""}, // longer than any user id
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(UIManager::SocialPicturePath(c.id, 500), c.path) << "id '" << c.id << "'";
    }
    // The size fills both width and height, and a size of zero gives no link at all.
    EXPECT_EQ(UIManager::SocialPicturePath("42", 300), "/42/picture?width=300&height=300");
    EXPECT_EQ(UIManager::SocialPicturePath("42", 0), "");
}
