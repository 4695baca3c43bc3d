/*
 * Checks the small key and value tables: etags and the local paths of URLs in the account's file,
 * update times and default avatars in the shared avatar file. Values are written through the
 * stores and read back both through them and by raw SQL, which shows that a repeated key updates
 * its row instead of adding one. The path lookup spans both files: a urllocalpath row takes
 * precedence, and a default avatar with that URL is the fallback.
 */
#include <gtest/gtest.h>

#include "DataMgrTestUtil.h"

namespace {

using datatest::Rows;

class KeyValueTest : public datatest::DataMgrTest {
protected:
    void SetUp() override { ASSERT_TRUE(Mgr()->Init("kv")); }
};

TEST_F(KeyValueTest, ETagsByKeyAndByParts) {
    Mgr()->KeyValues().SetETagByParts(50, 7, 0, "12", "abc");
    // The parts are joined with underscores in argument order: 50, 7, 0 and "12" give 50_7_0_12.
    EXPECT_EQ(Rows(AccountDb("kv"), "select key, value from etag"),
              (std::vector<std::vector<std::string>>{{"50_7_0_12", "abc"}}));
    EXPECT_EQ(Mgr()->KeyValues().GetETagByParts(50, 7, 0, "12"), "abc");
    EXPECT_EQ(Mgr()->KeyValues().GetETag("50_7_0_12"), "abc");
    Mgr()->KeyValues().SetETagByParts(50, 7, 0, "12", "def");
    EXPECT_EQ(Mgr()->KeyValues().GetETag("50_7_0_12"), "def");
    EXPECT_EQ(Rows(AccountDb("kv"), "select count(*) from etag")[0][0], "1");
    EXPECT_EQ(Mgr()->KeyValues().GetETag("unknown"), "");
    // An etag set to empty reads the same as one never set, so a caller cannot tell the two apart
    // with GetETag.
    Mgr()->KeyValues().SetETag("50_7_0_12", "");
    EXPECT_EQ(Mgr()->KeyValues().GetETag("50_7_0_12"), "");
}

TEST_F(KeyValueTest, KeysAndValuesWithSpecialCharactersAreExact) {
    const std::string keys[] = {"it's", "100%", "a_b", "' or '1'='1", "键值", "requestschools"};
    for (const auto& k : keys)
        Mgr()->KeyValues().SetETag(k, "v:" + k);
    for (const auto& k : keys)
        EXPECT_EQ(Mgr()->KeyValues().GetETag(k), "v:" + k) << k;
    // Neither of these keys was stored. Used as a LIKE pattern, a%b would match the stored a_b,
    // and a_b as a pattern would match axb, so both must come back empty.
    EXPECT_EQ(Mgr()->KeyValues().GetETag("a%b"), "");
    EXPECT_EQ(Mgr()->KeyValues().GetETag("axb"), "");
    EXPECT_EQ(Rows(AccountDb("kv"), "select count(*) from etag")[0][0], "6");
}

TEST_F(KeyValueTest, KeysAreCutAt255Bytes) {
    struct Case {
        int service, kind, index;
        std::string id;
        std::string key;
    } const cases[] = {
        {50, 7, 0, "12", "50_7_0_12"},
        {57, 0, 0, "", "57_0_0_"},
        {-1, 2147483647, 3, "room@x", "-1_2147483647_3_room@x"},
        {50, 43, 4, std::string(300, 'x'), "50_43_4_" + std::string(247, 'x')},
    };
    // The cut applies to the whole key, prefix included: 50_43_4_ takes 8 bytes, which leaves room
    // for 247 of the 300 in the id. An empty id still leaves the last underscore, as in 57_0_0_.
    for (const auto& c : cases)
        EXPECT_EQ(CKeyValuesStore::MakeETagKey(c.service, c.kind, c.index, c.id), c.key);
    Mgr()->KeyValues().SetETagByParts(50, 43, 4, std::string(300, 'x'), "long");
    EXPECT_EQ(Mgr()->KeyValues().GetETag("50_43_4_" + std::string(247, 'x')), "long");
}

TEST_F(KeyValueTest, LocalPathsFallBackToDefaultAvatars) {
    const std::string avatarUrl = "http://s/a.png?x='1'&p=50%", otherUrl = "http://s/b.png";
    stDefaultAvatar avatar{"/old/a.png", avatarUrl, 0};
    Mgr()->DefaultAvatars().AddOrUpdateDefaultAvatar(&avatar);

    // The URL of a default avatar updates that avatar and adds no urllocalpath row.
    Mgr()->KeyValues().SetLocalPathOfUrl(avatarUrl, "/new/a.png");
    EXPECT_EQ(Mgr()->KeyValues().GetLocalPathOfUrl(avatarUrl), "/new/a.png");
    EXPECT_EQ(Rows(AccountDb("kv"), "select count(*) from urllocalpath")[0][0], "0");
    EXPECT_EQ(Rows(AvatarDb(), "select localPath from defaultavatar")[0][0], "/new/a.png");

    // This URL belongs to no default avatar yet, so it gets a urllocalpath row, and the second set
    // updates that row.
    Mgr()->KeyValues().SetLocalPathOfUrl(otherUrl, "/p/b.png");
    Mgr()->KeyValues().SetLocalPathOfUrl(otherUrl, "/p/b2.png");
    EXPECT_EQ(Mgr()->KeyValues().GetLocalPathOfUrl(otherUrl), "/p/b2.png");
    EXPECT_EQ(Rows(AccountDb("kv"), "select count(*) from urllocalpath")[0][0], "1");
    EXPECT_EQ(Mgr()->KeyValues().GetLocalPathOfUrl("http://s/unknown"), "");

    // Both tables know a URL: the urllocalpath row wins.
    stDefaultAvatar second{"/avatar/b.png", otherUrl, 1};
    Mgr()->DefaultAvatars().AddOrUpdateDefaultAvatar(&second);
    EXPECT_EQ(Mgr()->KeyValues().GetLocalPathOfUrl(otherUrl), "/p/b2.png");
}

TEST_F(KeyValueTest, UpdateTimesLiveInTheSharedFile) {
    Mgr()->KeyValues().SetUpdateTime("jabber:iq:getAvatar:0", "2026-01-01");
    Mgr()->KeyValues().SetUpdateTime("jabber:iq:getAvatar:1", "x'y");
    Mgr()->KeyValues().SetUpdateTime("jabber:iq:getAvatar:0", "2026-02-02");
    EXPECT_EQ(Mgr()->KeyValues().GetUpdateTime("jabber:iq:getAvatar:0"), "2026-02-02");
    EXPECT_EQ(Mgr()->KeyValues().GetUpdateTime("jabber:iq:getAvatar:1"), "x'y");
    EXPECT_EQ(Mgr()->KeyValues().GetUpdateTime("jabber:iq:getAvatar:2"), "");
    // Three sets over two keys leave two rows.
    EXPECT_EQ(Rows(AvatarDb(), "select count(*) from updateTime")[0][0], "2");
}

TEST_F(KeyValueTest, DefaultAvatarsByKind) {
    stDefaultAvatar a{"/a", "u1", 0}, b{"/b", "u2", 0}, a2{"/a2", "u1", 0};
    Mgr()->DefaultAvatars().AddOrUpdateDefaultAvatar(&a);
    Mgr()->DefaultAvatars().AddOrUpdateDefaultAvatar(&b);
    // a2 has the URL of a, so it replaces that row's path and keeps its place: the list below
    // starts with u1 and /a2.
    Mgr()->DefaultAvatars().AddOrUpdateDefaultAvatar(&a2);
    // A null avatar is ignored, and the list still has two entries.
    Mgr()->DefaultAvatars().AddOrUpdateDefaultAvatar(nullptr);
    // A kind without avatars gives null, not an empty list.
    EXPECT_EQ(Mgr()->DefaultAvatars().GetDefaultAvatars(1), nullptr);
    std::unique_ptr<std::vector<std::shared_ptr<stDefaultAvatar>>> list(
        Mgr()->DefaultAvatars().GetDefaultAvatars(0));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0]->url, "u1");
    EXPECT_EQ((*list)[0]->localPath, "/a2");
    EXPECT_EQ((*list)[1]->keeper, 0);
    Mgr()->DefaultAvatars().DeleteDefaultAvatar("u1");
    list = Mgr()->DefaultAvatars().GetDefaultAvatars(0);
    ASSERT_EQ(list->size(), 1u);
    // u1 was just deleted, so no row matches and the update reports false.
    EXPECT_FALSE(Mgr()->DefaultAvatars().UpdateDefaultAvatarPath("u1", "/x"));
    EXPECT_TRUE(Mgr()->DefaultAvatars().UpdateDefaultAvatarPath("u2", "/x"));
}

}  // namespace
