// The organisation service's payload both ways: request tables (byte order of the columns, "," as
// "&#44", empty tables, version, entity tags), replies and pushes (empty fields, missing columns,
// statuses without tables, the hash default, the last table), the plain-table form, and the digest
// and data-attribute helpers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include <gloox/tag.h>

#include "Logic/GroupPayload.h"
#include "Logic/HeaderRows.h"
#include <gloox/parser.h>
#include "utilix/MD5.h"

namespace {

// tag() hands over a newly built tag, so the caller owns it; the unique_ptr frees it at the end of
// the expression or scope that uses it.
std::unique_ptr<gloox::Tag> Tag(const CGroupMgr::CGroup& payload) {
    return std::unique_ptr<gloox::Tag>(payload.tag());
}

// Reads a received payload the way gloox hands it to the factory.
class PayloadReader : public gloox::TagHandler {
public:
    void handleTag(gloox::Tag* tag) override {
        // The default-made payload serves only as a factory: newInstance builds the object that is
        // kept, and the cast goes from gloox's extension base back to the payload type.
        CGroupMgr::CGroup factory;
        payload.reset(static_cast<CGroupMgr::CGroup*>(factory.newInstance(tag)));
    }
    std::unique_ptr<CGroupMgr::CGroup> payload;
};

// The text is taken by value because feed() wants a modifiable string. feed() returns a negative
// number on success and the position of the error otherwise. The check is not fatal, so after bad
// XML the result may be null.
std::unique_ptr<CGroupMgr::CGroup> Read(std::string xml) {
    PayloadReader reader;
    gloox::Parser parser(&reader);
    EXPECT_LT(parser.feed(xml), 0) << xml;
    return std::move(reader.payload);
}

TEST(GroupPayloadTest, RequestTablesAreWrittenInByteOrderWithCommasEscaped) {
    CGroupMgr::CGroup req("org", "modify-member", "5001", 5, "modi-Avatar");
    req.SetCell("profile-id", "5001");
    req.SetCell("avatar", "http://h/a,b.png");
    req.SetCell("avatar", "ignored: the first value stays");
    // The last two arguments are the item and the table within it. Naming table 1 of item 0 with
    // no column is enough to create it, and it is written as the bare <table/> that closes the
    // first item.
    req.SetCell("", "", 0, 1);
    req.SetCell("", "", 7, 0);  // beyond the end: a new item
    // Indexes past the end append one entry rather than fill the gap: item 7 above became item 1,
    // and table 3 here becomes table 1 of that item, right after its empty table 0.
    req.SetCell("member-id", "9", 1, 3);
    req.SetItemEtag(0, "v3");
    auto tag = Tag(req);
    // The comma in the avatar's address becomes "&#44", and XML then escapes that ampersand,
    // giving "&amp;#44". The columns come out as avatar, profile-id although profile-id was set
    // first.
    EXPECT_EQ(
        tag->xml(),
        "<operate app='org' oper='modify-member' user='5001' ser='modi-Avatar' xmlns='jabber:iq:group'>"
        "<item "
        "etag='v3'><table><h>avatar,profile-id</h><r>http://h/a&amp;#44b.png,5001</r></table><table/></item>"
        "<item><table/><table><h>member-id</h><r>9</r></table></item></operate>");

    // A null user leaves the attribute out altogether. This request carries a version, while the
    // get-org request below has none.
    CGroupMgr::CGroup root("org", "get-dept-root", nullptr, 29, "301");
    root.SetCell("profile-id", "1");
    EXPECT_EQ(Tag(root)->findAttribute("version"), "2");
    EXPECT_FALSE(Tag(root)->hasAttribute("user"));
    CGroupMgr::CGroup other("org", "get-org", "1", 7, std::string());
    EXPECT_FALSE(Tag(other)->hasAttribute("version"));
}

TEST(GroupPayloadTest, RepliesAndPushesAreReadIntoItemsAndTables) {
    auto reply = Read(
        "<operate xmlns='jabber:iq:group' app='org' oper='get-x' ser='s' status='200' data='-157'>"
        "<item status='200' etag='e0' "
        "hash='h0'><table><h>a,b,c</h><r>1,,3</r><r>only</r><r>x&amp;#44y,2,</r></table>"
        "<table><h>z</h><r>last</r></table></item>"
        "<item status='204' etag='e1'><table><h>a</h><r>1</r></table></item>"
        "<item status='403'/><item status='404' hash=''/></operate>");
    ASSERT_FALSE(reply->isPush());
    EXPECT_EQ(reply->GetAttr(0), "org");
    EXPECT_EQ(reply->GetAttr(2), "s");
    EXPECT_EQ(reply->GetAttr(3), "200");
    EXPECT_EQ(reply->GetAttr(4), "-157");
    // An index with no attribute behind it reads as empty text instead of failing.
    EXPECT_EQ(reply->GetAttr(9), "");
    auto items = reply->GetItems();
    ASSERT_EQ(items->size(), 4u);
    const stTable& table = *(*items)[0].table;
    ASSERT_EQ(table.RowCount(), 1u);  // the last table of the item
    EXPECT_EQ(table.Row(0).Get("z"), "last");
    EXPECT_EQ((*items)[0].hash, "h0");
    // The 204 item did send a table, yet none is kept for it, so code that walks the items must
    // test the pointer before it reads rows.
    for (size_t i = 1; i < 4; ++i)
        EXPECT_FALSE((*items)[i].table) << i;
    // An absent hash (item 1) and an empty one (item 3) both read as "-1" in a reply. The push at
    // the end of this test keeps an empty hash instead.
    EXPECT_EQ((*items)[1].hash, "-1");
    EXPECT_EQ((*items)[3].hash, "-1");

    auto cells = Read(
        "<operate xmlns='jabber:iq:group'><item status='206'><table><h>a,b,c</h><r>1,,3</r><r>only</r>"
        "<r>x&amp;#44y,2,</r></table></item></operate>");
    // The reference points into the table that cells holds, so cells must outlive each use of t.
    const stTable& t = *cells->Item(0)->table;
    struct Case {
        size_t row;
        const char* column;
        const char* value;
    } cases[] = {{0, "a", "1"}, {0, "b", ""},    {0, "c", "3"}, {1, "a", "only"},  {1, "b", ""},
                 {1, "c", ""},  {2, "a", "x,y"}, {2, "c", ""},  {0, "missing", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(t.Row(c.row).Get(c.column), c.value) << c.row << " " << c.column;
    // The row is split at real commas before "&#44" is decoded: "x&#44y,2," gives "x,y", "2" and
    // an empty last cell, so column b still holds 2.
    EXPECT_EQ(t.Row(2).GetInt("b"), 2);
    EXPECT_EQ(t.Row(0).GetInt("missing"), 0);  // a column the header lacks, or a cell the row lacks
    EXPECT_EQ(t.Row(1).GetInt("c"), 0);
    // a number reads as strtoll reads the cell's text, with a "&#44" in it or not, long or short
    auto numbers = Read(
        "<operate xmlns='jabber:iq:group'><item status='200'><table><h>n</h><r>12&amp;#443</r>"
        "<r>&amp;#4412</r><r> -7x</r><r>+5</r><r>99999999999999999999999</r>"
        "<r>000000000000000000000000000000000000042</r><r>-&amp;#441</r><r>-9223372036854775808</r></table>"
        "</item></operate>");
    const stTable& n = *numbers->Item(0)->table;
    ASSERT_EQ(n.RowCount(), 8u);
    // Row 0 decodes to "12,3" and stops at the comma, giving 12; row 1 decodes to ",12" and gives
    // 0. The long run of nines saturates at the 64-bit maximum, as strtoll does.
    for (size_t row = 0; row < n.RowCount(); ++row)
        EXPECT_EQ(n.Row(row).GetInt("n"), std::strtoll(n.Row(row).Get("n").c_str(), nullptr, 10)) << row;
    EXPECT_EQ(n.Row(0).GetInt("n"), 12);
    EXPECT_EQ(n.Row(5).GetInt("n"), 42);
    // through a memo of the loop, in any order of columns, and on to another table's header
    auto other = Read(
        "<operate xmlns='jabber:iq:group'><item status='200'><table><h>c,a</h><r>c0,a0</r></table></item>"
        "</operate>");
    // One memo serves tables with different headers. Column a is at position 0 in t but at 1 in
    // the other table, so a position remembered by name alone would read "c0" there instead of
    // "a0".
    stColumnMemo memo;
    const stTable* const tables[] = {&t, other->Item(0)->table.get(), &t};
    for (const stTable* table : tables) {
        for (size_t row = 0; row < table->RowCount(); ++row) {
            for (const char* column : {"a", "c", "missing", "b", "a", "c", "b"})
                EXPECT_EQ(table->Row(row, &memo).Get(column), table->Row(row).Get(column)) << row << column;
        }
    }
    EXPECT_EQ(other->Item(0)->table->Row(0, &memo).Get("a"), "a0");
    // the same names asked from texts made for each asking, and the literals again after them
    for (const stTable* table : tables) {
        for (size_t row = 0; row < table->RowCount(); ++row) {
            for (const char* column : {"a", "c", "missing", "b", "a", "c", "b"}) {
                // This string is built anew on each pass, so its address says nothing about its
                // text: the memo has to match names by content, not by pointer.
                const std::string made(column);
                EXPECT_EQ(table->Row(row, &memo).Get(made), table->Row(row).Get(column)) << row << column;
                EXPECT_EQ(table->Row(row, &memo).GetInt(column), table->Row(row).GetInt(made))
                    << row << column;
            }
        }
    }

    // A notify root makes the payload a push. Its data sits in the item's own attributes, with no
    // table, and the action code stays text.
    auto push =
        Read("<notify xmlns='jabber:iq:group'><item app='org' action-code='1000014' org-id='7'/></notify>");
    ASSERT_TRUE(push->isPush());
    EXPECT_EQ(push->Item(0)->actionCode, "1000014");
    EXPECT_EQ(push->Item(0)->orgId, "7");
    EXPECT_EQ(push->Item(0)->hash, "");
}

// A field's number is what strtoll reads of its text: digits alone of every length about the
// 64-bit bound, and texts made of digits, signs, spaces, other bytes and NULs.
TEST(GroupPayloadTest, NumbersOfFieldsReadAsStrtollReadsThem) {
    // c_str() makes strtoll stop at the first NUL, whereas Number gets the whole string with its
    // length, so it must stop there by itself.
    auto check = [](const std::string& text) {
        EXPECT_EQ(CHeaderRows::Number(text), std::strtoll(text.c_str(), nullptr, 10)) << "'" << text << "'";
    };
    // The 64-bit maximum has 19 digits: eighteen nines still fit, nineteen saturate, while
    // nineteen ones fit and twenty do not. Length 0 covers the empty field, and zeros stay 0 at
    // any length.
    for (const char digit : {'0', '1', '9'})
        for (size_t length = 0; length <= 40; ++length)
            check(std::string(length, digit));
    for (const char* text :
         {"9223372036854775807", "9223372036854775808", "-9223372036854775808", "000000000000000000012",
          "123456789012345678", "12 ", " 12", "+12", "-12", "1x", "x1", "\t7", "1,2", "\xe4\xb8\x80"})
        check(text);
    // The literal is split because "\034" would be read as a single octal escape. The length 5
    // keeps the NUL and the "34" after it, and the expected number is 12.
    check(
        std::string("12\0"
                    "34",
                    5));
    // With a fixed seed mt19937 gives the same sequence on every run, so a failing text comes up
    // again.
    std::mt19937 random(20261229);
    const char alphabet[] = {'0', '1', '5', '9', ' ', '+', '-', 'a', '\0', '\n'};
    for (int i = 0; i < 20000; ++i) {
        // Lengths run from 0 to 23, enough for digit runs beyond the 64-bit range.
        std::string text(random() % 24, ' ');
        for (char& c : text)
            c = alphabet[random() % sizeof alphabet];
        check(text);
    }
}

// Each row has one cell under 100000 columns. Padding every row to the header's width would make
// two billion cells, so short rows have to stay short and report the absent cells as empty.
TEST(GroupPayloadTest, AWideHeaderOverManyShortRowsIsRead) {
    std::string header, rows;
    for (int i = 0; i < 100000; ++i)
        header += (i ? ",c" : "c") + std::to_string(i);
    for (int i = 0; i < 20000; ++i)
        rows += "<r>" + std::to_string(i) + "</r>";
    auto reply = Read("<operate xmlns='jabber:iq:group' status='200'><item status='200'><table><h>" + header +
                      "</h>" + rows + "</table></item></operate>");
    ASSERT_TRUE(reply && reply->Item(0) && reply->Item(0)->table);
    const stTable& t = *reply->Item(0)->table;
    ASSERT_EQ(t.RowCount(), 20000u);
    EXPECT_EQ(t.Row(19999).Get("c0"), "19999");
    EXPECT_EQ(t.Row(19999).Get("c99999"), "");
    // A row index past the end throws, unlike an unknown column or an absent cell, which read as
    // empty.
    EXPECT_THROW(t.Row(20000), std::out_of_range);
}

TEST(GroupPayloadTest, PlainTableFormIsKeptForItsOpers) {
    CGroupMgr::CGroupEx req("profile", "get-profile-mobile", nullptr, 39, std::string());
    req.SetTableParam("p1");
    req.SetHeader({"mobile"});
    // In this form cells pass through as given: the caller writes "&#44" itself and only the XML
    // escaping is added. Reading is the same, so the reply below still holds "a&#44b", not "a,b".
    req.SetRows({{"a&#44b"}, {"2"}});
    EXPECT_EQ(Tag(req)->xml(),
              "<operate app='profile' oper='get-profile-mobile' xmlns='jabber:iq:group'><item>"
              "<table p='p1'><h>mobile</h><r>a&amp;#44b</r><r>2</r></table></item></operate>");
    auto reply = Read(
        "<operate xmlns='jabber:iq:group' oper='get-profile-mobile'><item status='200'><table>"
        "<h>id,mobile</h><r>1,a&amp;#44b</r></table></item></operate>");
    // The oper attribute decides the type that is built: get-profile-mobile yields a CGroupEx,
    // while get-org yields a payload for which this cast gives null.
    auto* ex = dynamic_cast<CGroupMgr::CGroupEx*>(reply.get());
    ASSERT_NE(ex, nullptr);
    EXPECT_EQ(ex->GetHeader(), (std::vector<std::string>{"id", "mobile"}));
    EXPECT_EQ(ex->GetRows().at(0).at(1), "a&#44b");
    EXPECT_EQ(
        dynamic_cast<CGroupMgr::CGroupEx*>(Read("<operate xmlns='jabber:iq:group' oper='get-org'/>").get()),
        nullptr);
    // a copy shares the reply items
    std::unique_ptr<CGroupMgr::CGroup> copy(static_cast<CGroupMgr::CGroup*>(reply->clone()));
    // Both payloads point to the same item list, so a change made through one would show in the
    // other.
    EXPECT_EQ(copy->GetItems().get(), reply->GetItems().get());
}

TEST(GroupPayloadTest, DigestsAndDepartmentData) {
    EXPECT_EQ(CGroupMgr::DigestOfIds({2, 5, 7}), MD5(std::string("257")).toString());
    // The ids are sorted as numbers and joined without a separator: 3, 12, 100 gives "312100".
    // Sorting them as text would give "100123" and another digest.
    EXPECT_EQ(CGroupMgr::DigestOfIds({100, 3, 12}), MD5(std::string("312100")).toString());
    EXPECT_EQ(CGroupMgr::DigestOfIds({}), MD5(std::string()).toString());
    struct Case {
        const char* data;
        const char* rootType;
        const char* dept;
    } cases[] = {{"-157", "-1", "57"}, {"312", "3", "12"}, {"", "", ""}, {"5", "5", ""}};
    for (const Case& c : cases) {
        std::string rootType, dept;
        // The root type is the first digit together with a leading minus, and the rest is the
        // department: "-157" splits into "-1" and "57", "312" into "3" and "12". A lone "5" leaves
        // the department empty.
        CGroupMgr::SplitDeptData(c.data, rootType, dept);
        EXPECT_EQ(rootType, c.rootType) << c.data;
        EXPECT_EQ(dept, c.dept) << c.data;
    }
    // Kinds 39 and 40 pass with or without a parser; each other kind in this list must have one.
    for (int kind :
         {1, 2, 4, 5, 7, 10, 11, 12, 13, 14, 15, 17, 18, 19, 22, 23, 26, 29, 36, 37, 38, 39, 40, 41, 43})
        EXPECT_TRUE(CGroupMgr::ParserOf(kind) || kind == 39 || kind == 40) << kind;
    for (int kind : {16, 24, 42})
        EXPECT_FALSE(CGroupMgr::ParserOf(kind)) << kind;
}

}  // namespace
