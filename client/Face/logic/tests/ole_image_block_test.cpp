// The client's clipboard block: written and read back in step, damaged blocks read up to the damage.
#include <gtest/gtest.h>

#include "FaceLogic/OleImageBlock.h"

namespace {

// Flattens items to one string so that a failed comparison prints readably: a face becomes
// "image,12,2,/p/laugh.gif;" and an item without values just "zz;".
std::string Describe(const std::vector<OleImageItem>& items) {
    std::string out;
    for (const auto& i : items) {
        out += i.key;
        for (const auto& v : i.values)
            out += "," + v;
        out += ";";
    }
    return out;
}

}  // namespace

TEST(OleImageBlockTest, RoundTripsTextTokensFacesAndPictures) {
    const std::vector<OleImageItem> items = {{"text", {"ab\n"}},
                                             {"attoken", {"@全体成员"}},
                                             {"image", {"12", "2", "/p/laugh.gif"}},
                                             {"image", {"-1", "-1", "/p/photo.png"}},
                                             {"text", {"cd"}}};
    // The length is a little-endian 32-bit byte count: (4 letters + 1 terminating zero) * 2 bytes
    // = 10, or 0x0A. The expected strings are built with explicit sizes because they hold zero
    // bytes, at which a plain C string would end.
    const std::string block = WriteOleImageBlock(items);
    // "text" is 4 characters: 10 bytes after the length.
    EXPECT_EQ(block.substr(0, 4), std::string("\x0A\x00\x00\x00", 4));
    EXPECT_EQ(block.substr(4, 10), std::string("t\0e\0x\0t\0\0\0", 10));
    // One zero byte after the last item marks the end of the block.
    EXPECT_EQ(block.back(), '\0');
    EXPECT_EQ(Describe(ReadOleImageBlock(block)), Describe(items));
}

TEST(OleImageBlockTest, DamagedBlocksStopAtTheDamage) {
    const std::string good = WriteOleImageBlock({{"text", {"one"}}, {"image", {"1", "0", "/f.gif"}}});
    const std::string first = WriteOleImageBlock({{"text", {"one"}}});
    struct Case {
        const char* name;
        std::string block;
        const char* items;
    };
    // The end byte is removed first so that the bad length stands where the next item would begin.
    // Read little-endian it is 0x00100002, which is 1 MiB + 2 bytes.
    std::string huge = first.substr(0, first.size() - 1) + std::string("\x02\x00\x10\x00", 4) + "x";
    const Case cases[] = {
        {"empty", "", ""},
        {"only the end", std::string(1, '\0'), ""},
        {"cut in the second item", good.substr(0, good.size() - 8), "text,one;"},
        {"length past the end", first.substr(0, first.size() - 1) + std::string("\x40\x00\x00\x00", 4),
         "text,one;"},
        {"string over 1 MiB", huge, "text,one;"},
        {"unknown keys carry no values", WriteOleImageBlock({{"zz", {}}, {"text", {"x"}}}), "zz;text,x;"},
    };
    // Whole items before the damage survive and the broken one is dropped entirely: the cut image
    // leaves "text,one;" and no partial image.
    for (const Case& c : cases)
        EXPECT_EQ(Describe(ReadOleImageBlock(c.block)), c.items) << c.name;
}

TEST(OleImageBlockTest, NonCharactersAndByteOrderMarksReadBackAsWritten) {
    // Any program can put the block on the clipboard; what one read gives, a write and a read keep.
    const std::string raw("\x08\x00\x00\x00\xfe\xff\xff\xfe\xff\xff\xff\x00\x20", 13);
    // The 8 counted bytes are the units FFFE, FEFF, FFFF and 00FF, low byte first and without a
    // terminating zero. The key must hold all four as UTF-8, so neither the byte order mark nor
    // the noncharacters may be dropped or replaced.
    const std::vector<OleImageItem> items = ReadOleImageBlock(raw);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].key, "\xef\xbf\xbe\xef\xbb\xbf\xef\xbf\xbf\xc3\xbf");
    EXPECT_EQ(Describe(ReadOleImageBlock(WriteOleImageBlock(items))), Describe(items));
    // The literal is split because a hex escape takes in all hex digits that follow: "\xbf"
    // directly before "a" would be read as one longer escape.
    const std::vector<OleImageItem> bom = {{"text",
                                            {"\xef\xbb\xbf"
                                             "a\xef\xbf\xbe"}}};
    EXPECT_EQ(Describe(ReadOleImageBlock(WriteOleImageBlock(bom))), Describe(bom));
}
