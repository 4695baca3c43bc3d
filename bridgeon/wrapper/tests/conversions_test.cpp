// Between the engine's values and the wrapper's records.
#include <gtest/gtest.h>

#include "Conversions.h"

using namespace bridgeon;

namespace {

std::string Std(const ZString& s) { return std::string(s.data(), static_cast<size_t>(s.size())); }

}  // namespace

TEST(ConversionsTest, TextsStopAtTheFirstZeroUnlessKeptWhole) {
    const QString text = QString::fromUtf8("会议 Ünï");
    EXPECT_EQ(ToQ(ToZ(text)), text);
    EXPECT_EQ(Std(ToZ(QByteArray("ab\0cd", 5))), "ab");
    EXPECT_EQ(ToZWhole(QByteArray("ab\0cd", 5)).size(), 5);
    EXPECT_EQ(Std(ToZ(std::string("x\0y", 3))), "x");
    EXPECT_EQ(ToStd(ZString("p\0q", 3)), "p");
    EXPECT_TRUE(ToBytes(ZString()).empty());
    EXPECT_EQ(ToBytes(ZString("a\0b", 3)), (std::vector<unsigned char>{'a', 0, 'b'}));
}

TEST(ConversionsTest, MapsTakeTheStandardOrderAndSequencesKeepTheirs) {
    ZMap<ZString, ZString> z;
    z[ZString("b")] = ZString("2");
    z[ZString("a")] = ZString("1");
    std::map<std::string, std::string> m{{"stale", "x"}};
    ToStd(z, m);
    EXPECT_EQ(m, (std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}}));
    ToZ(m, z);
    ZString key, value;
    z.extract(0, key, value);
    EXPECT_EQ(Std(key), "a");

    ZArray<ZString> list;
    list.push_back(ZString("old"));
    ToZ(QStringList{"x", "y"}, list);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(ToQ(list), (QStringList{"x", "y"}));
    ToZ(std::vector<std::string>{"1", "2", "3"}, list);
    EXPECT_EQ(Std(list[2]), "3");
}

TEST(ConversionsTest, GeometryAndPictures) {
    const ZRect r = ToZ(QRect(10, 20, 30, 40));
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right, 40);
    EXPECT_EQ(r.bottom, 60);
    EXPECT_EQ(ToZ(QSize(3, 4)).height, 4);

    struct Case {
        QImage::Format format;
        int expected;
    } cases[] = {{QImage::Format_RGB32, 1}, {QImage::Format_ARGB32, 2}, {QImage::Format_RGB888, 0}};
    for (const Case& c : cases) {
        QImage image(3, 2, c.format);
        image.fill(Qt::red);
        ZImage out;
        ToZ(image, out);
        EXPECT_EQ(out.getFormat(), c.expected);
        EXPECT_EQ(out.getWidth(), 3);
        EXPECT_EQ(out.getDataSize(), image.sizeInBytes());
        EXPECT_EQ(std::memcmp(out.getData(), image.constBits(), static_cast<size_t>(out.getDataSize())), 0);
    }
}

TEST(ConversionsTest, MembersComeInAscendingTerminalOrderWithTheirFields) {
    MembersMap engine;
    for (short id : {7, 3}) {
        MemberLocalData d;
        d.member.termID = id;
        d.member.memberType = 2;
        d.member.name = "0101234";
        d.member.bytes = {5, 6};
        d.member.props = {{"_jid", "j"}};
        d.value = 4;
        engine.insert(id, d);
    }
    ZMap<short, Bridgeon::MemberLocalData> out;
    ToZ(engine, out);
    ASSERT_EQ(out.size(), 2);
    short id;
    Bridgeon::MemberLocalData data;
    out.extract(0, id, data);
    EXPECT_EQ(id, 3);
    EXPECT_EQ(data.member.memberType, 2);
    EXPECT_EQ(data.member.bytes[1], 6);
    EXPECT_EQ(data.value, 4);
    ZString jid;
    EXPECT_TRUE(data.member.props.find(ZString("_jid"), jid));
    EXPECT_EQ(Bridgeon::MemberLocalData().value, 10);

    Bridgeon::Contact c;
    c.id = 9;
    c.kind = 3;
    c.text3 = ZString("t3");
    const Plenova::InvitedMember back = ToEngine(Bridgeon::InvitedMember{c, 1, 3});
    EXPECT_EQ(back.contact.text3, "t3");
    EXPECT_EQ(back.state, 3);
    EXPECT_EQ(ToZ(back).contact.kind, 3);
}
