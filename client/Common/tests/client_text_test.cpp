/*
 * Table-driven checks of small text helpers: picture addresses and sizes, escaping for markup and
 * RTF, face codes and the department id inside a room's address. The helpers are called with plain
 * values and need no server, files or account.
 */
#include <string>

#include <gtest/gtest.h>

#include "Common/ClientText.h"
#include "Common/PictureUrl.h"

namespace {

TEST(PictureUrlTest, FullSizeAddressesComeFromReducedOnes) {
    // A reduced picture is known by _s before the extension, or by source fields: fileId=5 with
    // srcFileId=9 and srcPicSize=800x640 becomes fileId=9 and picSize=800x640, and the rest of the
    // address is dropped. With srcFileId alone the address stays as it is.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"http://fs/FileTransfer/down?&fileId=1/a_s.png", "http://fs/FileTransfer/down?&fileId=1/a.png"},
        {"http://fs/FileTransfer/down?&fileId=1/a.png_x", "http://fs/FileTransfer/down?&fileId=1/a.png_x"},
        {"http://fs/FileTransfer/down?&fileId=1/a.png", "http://fs/FileTransfer/down?&fileId=1/a.png"},
        {"http://fs/d?x=1&fileId=5&picSize=100x80&srcFileId=9&srcPicSize=800x640&t=2",
         "http://fs/d?x=1&fileId=9&picSize=800x640"},
        {"http://fs/d?x=1&fileId=5&picSize=100x80", "http://fs/d?x=1&fileId=5&picSize=100x80"},
        {"http://fs/d?x=1&srcFileId=9", "http://fs/d?x=1&srcFileId=9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetOriginalPictureUrl(c.in), c.out) << c.in;
}

TEST(PictureUrlTest, SizesAreReadFromTheAddress) {
    // picSize wins over srcPicSize when both are there. The height is read only after a valid
    // width: "100x" with too large a height gives 100 and 0, while too large a width gives 0 and
    // 0.
    const struct {
        const char* url;
        int w, h;
    } cases[] = {
        {"http://fs/d?&fileId=1&picSize=100x80", 100, 80},
        {"http://fs/d?&srcPicSize=800x640", 800, 640},
        {"http://fs/d?&fileId=1", 0, 0},
        {"http://fs/d?&fileId=1&picSize=100x80&srcPicSize=800x640", 100, 80},
        {"http://fs/d?&picSize=2147483647x-2147483648", 2147483647, -2147483648},
        {"http://fs/d?&picSize=100", 100, 0},
        {"http://fs/d?&picSize= +7x 9", 7, 9},
        {"http://fs/d?&picSize=x80", 0, 0},
        // past the range of int: nothing is read of that number
        {"http://fs/d?&picSize=2147483648x80", 0, 0},
        {"http://fs/d?&picSize=100x99999999999999999999", 100, 0},
        {"http://fs/d?&picSize=-2147483649x80", 0, 0},
    };
    for (const auto& c : cases) {
        // Starting from -1 shows that both values are set to 0 when nothing can be read.
        int w = -1, h = -1;
        ParsePicSizeFromUrl(c.url, &w, &h);
        EXPECT_EQ(w, c.w) << c.url;
        EXPECT_EQ(h, c.h) << c.url;
    }
}

TEST(ClientTextTest, SmallHelpers) {
    EXPECT_EQ(MakeReliableNoticeName("abc"), "relnotice.abc");
    EXPECT_EQ(StripAfterHash("a#b"), "a");
    // A leading hash is kept, as cutting there would leave nothing.
    EXPECT_EQ(StripAfterHash("#b"), "#b");
    EXPECT_EQ(StripAfterHash("ab"), "ab");
    EXPECT_EQ(GetChannelId(), "guanwang");
    // Only the opening signs are doubled; } and > stay single.
    EXPECT_EQ(EscapeMarkup("a{b<c}>{{"), "a{{b<<c}>{{{{");
    // The callback decides which numbers are faces, here 0 to 99, so 12 counts and 120 does not. A
    // /c code needs no number, only a name that is not empty.
    auto faces = [](int n) { return n >= 0 && n < 100; };
    EXPECT_TRUE(ContainsFaceCode("hi /s[\"12\"] there", faces));
    EXPECT_TRUE(ContainsFaceCode("a//b /s[\"12\"]", faces));
    EXPECT_FALSE(ContainsFaceCode("hi /s[\"120\"]", faces));
    EXPECT_FALSE(ContainsFaceCode("hi /s[\"1x\"] /s[\"12\"", faces));
    EXPECT_TRUE(ContainsFaceCode("/c[\"custom\"]", faces));
    EXPECT_FALSE(ContainsFaceCode("/c[\"\"] /s[\"\"] /s12 [\"/s12\"]", faces));
}

TEST(ClientTextTest, RtfEscapesBackslashesAndBraces) {
    // The backslashes put before the braces are not escaped again; only the one from the input is
    // doubled.
    EXPECT_EQ(EscapeRtf("a}{\\b"), "a\\}\\{\\\\b");
    EXPECT_EQ(EscapeRtf("周五"), "周五");
}

TEST(ClientTextTest, DepartmentIdOfARoom) {
    // The id is what remains of the name without its first two and last two characters: "ab1234cd"
    // gives "1234" and "abcd" gives nothing. The domain has to be "conference." followed by the
    // one passed in.
    const struct {
        const char* jid;
        const char* id;
    } cases[] = {
        {"ab1234cd@conference.z", "1234"},
        {"ab123cd@conference.z", "123"},
        {"ab5cd@conference.z", "5"},
        {"abcd@conference.z", ""},
        {"abc@conference.z", ""},
        {"ab@conference.z", ""},
        {"a@conference.z", ""},
        {"ab1234cd@conference.other", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoomDepartmentId(c.jid, "z"), c.id) << c.jid;
}

}  // namespace
