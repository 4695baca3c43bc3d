// A JID from the wire reads as gloox prepares it, whether it is taken as it stands or prepared.
#include <gtest/gtest.h>

#include <gloox/jid.h>

#include <random>
#include <string>
#include <vector>

#include "Codec/PreparedJid.h"

namespace {

// Reads one text through gloox and through the functions under test, for the full and the bare
// address. Both checks are EXPECTs, so a text wrong in one form still shows how the other fared,
// and the caller decides whether to go on.
void ExpectAsGloox(const std::string& raw) {
    const gloox::JID jid(raw);
    EXPECT_EQ(PreparedJid(raw), CJid(jid.full())) << raw;
    EXPECT_EQ(PreparedBareJid(raw), CJid(jid.bare())) << raw;
}

TEST(PreparedJidTest, ReadsAsGlooxPreparesIt) {
    // The long texts stand one byte to either side of the 1023-byte limit of a part, at 1022 and
    // 1024, for the part before the at sign, the domain and the resource in turn. The short ones
    // move, drop or repeat the separators: in a/b@c the slash comes before the at sign, in u@z/a@b
    // a second at sign follows it.
    const std::vector<std::string> cases{"u100001@z/pc_win",
                                         "u100001@z",
                                         "z",
                                         "z/res",
                                         "room@conference.z/nick",
                                         "me@z/pc_win",
                                         "a.b-c_d@e-f.g/R~!#$%^*()[]{}",
                                         "User@Z/PC",
                                         "u@z/pc win",
                                         "u@z/",
                                         "@z",
                                         "u@",
                                         "u@/r",
                                         "",
                                         "a/b@c",
                                         "a@b@c",
                                         "u@z/a/b",
                                         "u@z/a@b",
                                         "üser@z",
                                         "u@zé/r",
                                         "u@z/ré",
                                         "a&b@z",
                                         "a'b@z",
                                         "a:b@z",
                                         "a<b@z",
                                         "u@z\t",
                                         "u@z/\x7f",
                                         "u @z",
                                         "u@z z",
                                         std::string(1022, 'a') + "@z",
                                         std::string(1024, 'a') + "@z",
                                         "u@" + std::string(1022, 'z'),
                                         "u@" + std::string(1024, 'z'),
                                         "u@z/" + std::string(1022, 'r'),
                                         "u@z/" + std::string(1024, 'r')};
    for (const std::string& raw : cases)
        ExpectAsGloox(raw);
}

// A part of the longest length allowed. gloox reads past its copy of such a part (its preparation
// copies at most 1023 bytes and no end), so it is not asked here.
TEST(PreparedJidTest, APartOfTheLongestLengthIsKept) {
    for (const std::string& raw : {std::string(1023, 'a') + "@z/r", "u@" + std::string(1023, 'z') + "/r",
                                   "u@z/" + std::string(1023, 'r')}) {
        // The parts are plain lower-case letters, so the expected address is the raw text itself.
        EXPECT_EQ(PreparedJid(raw), CJid(raw));
        // The slash is looked for from the at sign on, and the cut falls just before it: u@z/rrr
        // gives u@z.
        EXPECT_EQ(PreparedBareJid(raw), CJid(raw.substr(0, raw.find('/', raw.find('@')))));
    }
}

// Texts of every shape from pieces the preparation keeps, changes or refuses.
TEST(PreparedJidTest, ManyMadeTextsReadAsGlooxPreparesThem) {
    const std::vector<std::string> pieces{"a", "z", "0", "9", ".", "-",  "_", "@", "/", "A", "Z",  " ",
                                          "&", "'", ":", "<", ">", "\"", "~", "!", "é", "ß", "\t", "x"};
    std::mt19937 rng(20261217);
    // Both ends of the range can be drawn, hence the size less one.
    std::uniform_int_distribution<size_t> piece(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(0, 12);
    for (int i = 0; i < 20000; ++i) {
        std::string raw;
        // The length is drawn once, when the loop starts. Zero is possible and leaves the text
        // empty.
        for (int n = length(rng); n > 0; --n)
            raw += pieces[piece(rng)];
        ExpectAsGloox(raw);
        // A failed EXPECT in the helper doesn't end the test, so this stops at the first differing
        // text instead of printing thousands.
        if (HasFailure())
            return;
    }
}

}  // namespace
