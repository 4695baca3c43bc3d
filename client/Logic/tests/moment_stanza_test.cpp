// The moments payload both ways: every request as written (children in key order, "publicjid" only
// for another publisher, the first comment only, the transfer only with its id) and the readers of
// replies and pushes (the class each oper builds, comments before "momentid", the item opt of the
// envelope, CDATA or plain texts, fresh-list markers, counts), and clones sharing the reply lists.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <gloox/tag.h>

#include "Logic/MomentStanza.h"
#include "testing/XmlTree.h"

namespace {

// The open tag is left unfinished, ending in a space, so each test appends its attributes and
// closes it. The single quotes matter, because the request tests compare whole strings and gloox
// writes attributes in that style.
const char kEnv[] = "<workline xmlns='workline.solvar' ";

// payload.tag() hands over a new tag, which the unique_ptr frees after it is printed. A payload
// that gives no tag becomes an empty string, so a comparison reports a mismatch instead of
// dereferencing null.
std::string Xml(const gloox::StanzaExtension& payload) {
    std::unique_ptr<gloox::Tag> tag(payload.tag());
    return tag ? tag->xml() : std::string();
}

// Takes the path gloox takes for an incoming stanza: a prototype's newInstance() gets the matched
// tag and picks the class to build. The parsed tree dies when this returns, so the payload must
// have copied what it needs by then. The caller owns the result.
std::unique_ptr<gloox::StanzaExtension> Read(const std::string& xml) {
    std::unique_ptr<gloox::Tag> tag = vt::test::ParseXml(xml);
    // The XML text goes into the failure message, since a typing slip in a test string would
    // otherwise look like a reader problem.
    EXPECT_TRUE(tag) << xml;
    CMomentStanza prototype;
    return std::unique_ptr<gloox::StanzaExtension>(prototype.newInstance(tag.get()));
}

// Gives null when p is empty or holds an unrelated class, so a test can check the class and get at
// its members in one step. A class derived from T passes as well. The pointer is borrowed and is
// valid only while p lives.
template <class T>
const T* As(const std::unique_ptr<gloox::StanzaExtension>& p) {
    return dynamic_cast<const T*>(p.get());
}

// Builds a payload from an oper, the opt of its item and a list of named values. The pairs are set
// in the order given, which lets a test pass them unsorted and check the order in which they are
// written.
std::unique_ptr<CMomentCommon> Common(const char* oper, const char* opt,
                                      std::initializer_list<std::pair<const char*, const char*>> items) {
    auto p = std::make_unique<CMomentCommon>(oper, opt);
    for (const auto& [name, value] : items)
        p->SetItem(name, value);
    return p;
}

TEST(MomentStanzaTest, EveryRequestIsWrittenInItsForm) {
    // The type 2 file is added before the type 1 file, yet the expected text has type 1 first, so
    // sections follow their type and not the order of the calls. The size 3000000000 is above
    // 2147483647, the largest signed 32-bit value, and must still come out whole.
    stMomentPublish publish;
    publish.text = "hello";
    publish.Files(2).push_back({"a.pdf", 3000000000, "http://f/a"});
    publish.Files(1).push_back({"p.png", 5, "http://f/p"});
    publish.receivers.push_back({"1", "u1002@z", "42"});
    // A receiver without a jid is still written, as an element with type and orgid but no text.
    publish.receivers.push_back({"0", "", "43"});
    publish.transferId = "100007";
    publish.transferJid = "u1003@z";
    publish.transferDetail = "seen";
    // Has a transfer jid but no transfer id. The jid alone must not produce a transfer element.
    stMomentPublish noTransfer;
    noTransfer.text = "t";
    noTransfer.transferJid = "u1003@z";

    CMomentCommentExt comment;
    // Both comments are added to one payload, but only the first may appear in the XML. The
    // momentId "other" would show up in the output if the second were written.
    stMomentComment first, second;
    first.momentId = "100001";
    first.toJid = "u1002@z";
    first.parentCommentId = "c1";
    // Holds characters that XML reserves, so the expected text shows them escaped exactly once.
    first.content = "nice & <fine>";
    second.momentId = "other";
    comment.AddComment(first);
    comment.AddComment(second);

    // The sections are an XML document carried as the text of the content element, so the outer
    // tag escapes them: "<" becomes &lt; and the inner double quotes become &quot;. The message
    // text itself is the section of type 0, ahead of the files.
    const std::string sections =
        "&lt;sections&gt;&lt;s type=&quot;0&quot;&gt;hello&lt;/s&gt;"
        "&lt;s type=&quot;1&quot; fileName=&quot;p.png&quot; fileSize=&quot;5&quot;&gt;http://f/p&lt;/s&gt;"
        "&lt;s type=&quot;2&quot; fileName=&quot;a.pdf&quot; "
        "fileSize=&quot;3000000000&quot;&gt;http://f/a&lt;/s&gt;"
        "&lt;/sections&gt;";
    // The payload is made by a function so that the table can hold different classes. Some of
    // these functions capture the locals above by reference, and the publish payload is given a
    // pointer, so those locals must outlive the loop that calls them.
    struct Case {
        const char* what;
        std::function<std::unique_ptr<gloox::StanzaExtension>()> make;
        std::string xml;
    };
    // For the moment queries, the first argument picks the oper: empty gives queryrecmsg, the
    // user's own jid querymmsg, another jid queryomsg with publicjid. The flag then picks the
    // item: true writes opt refresh with the etag, even an empty one, and false writes opt load
    // with the moment id and leaves the etag out. The message queries split on their flag in the
    // same way.
    const Case cases[] = {
        {"publish", [&] { return std::make_unique<CMomentPublishExt>(&publish); },
         std::string(kEnv) + "oper='pubwmsg'><item opt='moment'><content>" + sections +
             "</content><receivers opt='receivers'><receiver type='1' orgid='42'>u1002@z</receiver>"
             "<receiver type='0' orgid='43'/></receivers>"
             "<transfer transferId='100007' transferJid='u1003@z'>seen</transfer></item></workline>"},
        {"publish without transfer id", [&] { return std::make_unique<CMomentPublishExt>(&noTransfer); },
         std::string(kEnv) + "oper='pubwmsg'><item opt='moment'><content>&lt;sections&gt;&lt;s "
                             "type=&quot;0&quot;&gt;t&lt;/s&gt;"
                             "&lt;/sections&gt;</content><receivers opt='receivers'/></item></workline>"},
        {"delete moment",
         [] {
             return Common("delwmsg", "moment", {{"momentid", "100001"}});
         },
         std::string(kEnv) +
             "oper='delwmsg'><item opt='moment'><momentid>100001</momentid></item></workline>"},
        {"delete comment, keys in order",
         [] {
             // Passed with momentid first but expected with commentid first, which shows that the
             // children are sorted by key.
             return Common("delcomment", "comment", {{"momentid", "100001"}, {"commentid", "c9"}});
         },
         std::string(kEnv) +
             "oper='delcomment'><item opt='comment'><commentid>c9</commentid><momentid>100001</momentid>"
             "</item></workline>"},
        {"comment page",
         [] {
             // An empty value is not dropped: commentid is written as an empty element.
             return Common("qrycomment", "comment", {{"momentid", "100001"}, {"commentid", ""}});
         },
         std::string(kEnv) + "oper='qrycomment'><item "
                             "opt='comment'><commentid/><momentid>100001</momentid></item></workline>"},
        {"like",
         [] {
             return Common("publike", "like", {{"momentid", "100001"}, {"likejid", "u1001@z"}});
         },
         std::string(kEnv) +
             "oper='publike'><item opt='like'><likejid>u1001@z</likejid><momentid>100001</momentid></item>"
             "</workline>"},
        {"unlike",
         [] {
             return Common("dellike", "like", {{"momentid", "100001"}, {"likejid", "u1001@z"}});
         },
         std::string(kEnv) +
             "oper='dellike'><item opt='like'><likejid>u1001@z</likejid><momentid>100001</momentid></item>"
             "</workline>"},
        {"comment, the first only", [&] { return std::make_unique<CMomentCommentExt>(comment); },
         std::string(kEnv) +
             "oper='publishcomment'><item opt='comment'><comment><momentid>100001</momentid>"
             "<tojid>u1002@z</tojid><pcommentid>c1</pcommentid><content>nice &amp; &lt;fine&gt;</content>"
             "</comment></item></workline>"},
        {"empty comment", [] { return std::make_unique<CMomentCommentExt>(); },
         std::string(kEnv) + "oper='publishcomment'><item opt='comment'><comment/></item></workline>"},
        {"detail", [] { return std::make_unique<CMomentsQueryDetailExt>("100001", "7"); },
         std::string(kEnv) +
             "oper='qrywmsg'><item opt='moment'><momentid>100001</momentid><etag>7</etag></item></workline>"},
        {"feed refresh",
         [] { return std::make_unique<CMomentsQueryMomentsExt>("", "", true, "u1001@z", "e5"); },
         std::string(kEnv) + "oper='queryrecmsg'><item opt='refresh'><etag>e5</etag></item></workline>"},
        {"feed older",
         [] { return std::make_unique<CMomentsQueryMomentsExt>("", "100003", false, "u1001@z", "e5"); },
         std::string(kEnv) +
             "oper='queryrecmsg'><item opt='load'><momentid>100003</momentid></item></workline>"},
        {"own moments",
         [] { return std::make_unique<CMomentsQueryMomentsExt>("u1001@z", "", true, "u1001@z", ""); },
         std::string(kEnv) + "oper='querymmsg'><item opt='refresh'><etag/></item></workline>"},
        {"another's moments",
         [] { return std::make_unique<CMomentsQueryMomentsExt>("u1002@z", "100002", false, "u1001@z", "x"); },
         std::string(kEnv) + "oper='queryomsg' publicjid='u1002@z'><item "
                             "opt='load'><momentid>100002</momentid></item></workline>"},
        {"unread counts", [] { return std::make_unique<CMomentsQueryUnreadMessageExt>(); },
         std::string(kEnv) + "oper='querymsgunread'><item/></workline>"},
        {"read mark", [] { return std::make_unique<CMomentsSetMessageReadExt>(); },
         std::string(kEnv) + "oper='readmsg'><item/></workline>"},
        {"messages refresh", [] { return std::make_unique<CMomentsQueryMessageExt>("50", true, "m3"); },
         std::string(kEnv) + "oper='querymsg'><item opt='refresh'><etag>m3</etag></item></workline>"},
        {"messages older", [] { return std::make_unique<CMomentsQueryMessageExt>("40", false, "m3"); },
         std::string(kEnv) + "oper='querymsg'><item opt='load'><msgid>40</msgid></item></workline>"},
    };
    // The comparison covers the full string, so a change in the order of attributes or children
    // fails here even if the XML means the same.
    for (const Case& c : cases)
        EXPECT_EQ(Xml(*c.make()), c.xml) << c.what;
}

TEST(MomentStanzaTest, EachOperIsReadByItsClass) {
    // The check is a predicate because the expected class is a template argument and cannot be
    // stored in a table as a value.
    struct Case {
        const char* oper;
        std::function<bool(const std::unique_ptr<gloox::StanzaExtension>&)> is;
    };
    // Three opers share the moment list class, and the last two rows show the fallback: an unknown
    // or empty oper still gives a CMomentCommon, not null.
    const Case cases[] = {
        {"pubwmsg", [](const auto& p) { return As<CMomentPublishExt>(p) != nullptr; }},
        {"queryrecmsg", [](const auto& p) { return As<CMomentsQueryMomentsExt>(p) != nullptr; }},
        {"querymmsg", [](const auto& p) { return As<CMomentsQueryMomentsExt>(p) != nullptr; }},
        {"queryomsg", [](const auto& p) { return As<CMomentsQueryMomentsExt>(p) != nullptr; }},
        {"querymsg", [](const auto& p) { return As<CMomentsQueryMessageExt>(p) != nullptr; }},
        {"querymsgunread", [](const auto& p) { return As<CMomentsQueryUnreadMessageExt>(p) != nullptr; }},
        {"qrywmsg", [](const auto& p) { return As<CMomentsQueryDetailExt>(p) != nullptr; }},
        {"qrycomment", [](const auto& p) { return As<CMomentCommentExt>(p) != nullptr; }},
        {"delwmsg", [](const auto& p) { return As<CMomentCommon>(p) != nullptr; }},
        {"readmsg", [](const auto& p) { return As<CMomentCommon>(p) != nullptr; }},
        {"somethingnew", [](const auto& p) { return As<CMomentCommon>(p) != nullptr; }},
        {"", [](const auto& p) { return As<CMomentCommon>(p) != nullptr; }},
    };
    for (const Case& c : cases) {
        // The envelope has no item at all, so each reader must also cope with a reply that carries
        // only its oper.
        auto p = Read(std::string(kEnv) + "oper='" + c.oper + "'/>");
        ASSERT_TRUE(p) << c.oper;
        EXPECT_TRUE(c.is(p)) << c.oper;
        // The payloads read here report one extension type, so code that looks one up in a stanza
        // by that number still has to tell the classes apart by a cast or by the oper.
        EXPECT_EQ(p->extensionType(), kExtMoments);
    }
    // The filter tests the element and its namespace but not the oper, so any workline envelope in
    // an iq matches and the choice of class is left to newInstance().
    EXPECT_EQ(CMomentStanza().filterString(), "/iq/workline[@xmlns='workline.solvar']");
}

TEST(MomentStanzaTest, CommonRepliesTakeTheItemOptFromTheEnvelope) {
    // The envelope and the item carry different opts on purpose, to show which one is kept. The
    // repeated momentid shows how duplicates are resolved.
    auto p = Read(std::string(kEnv) +
                  "oper='delcomment' opt='comment'><item opt='ignored'><commentid>c9</commentid>"
                  "<momentid>1</momentid><momentid>100001</momentid></item></workline>");
    const auto* common = As<CMomentCommon>(p);
    ASSERT_TRUE(common);
    EXPECT_EQ(common->GetOper(), "delcomment");
    EXPECT_EQ(common->GetItemOpt(), "comment");
    EXPECT_EQ(common->GetItem("commentid"), "c9");
    EXPECT_EQ(common->GetItem("momentid"), "100001") << "a later child replaces an earlier one";
    // A key that was not in the reply reads as an empty string, so a caller cannot tell it from an
    // empty element.
    EXPECT_EQ(common->GetItem("likejid"), "");

    // The envelope's opt is taken only when there is an item: here it says moment, and the result
    // is still empty.
    auto bare = Read(std::string(kEnv) + "oper='delwmsg' opt='moment'/>");
    EXPECT_EQ(As<CMomentCommon>(bare)->GetItemOpt(), "") << "no item, no opt";
    // a plain copy keeps the oper only
    std::unique_ptr<gloox::StanzaExtension> copy(common->clone());
    // The clone is a plain CMomentStanza, so the cast fails and the items are out of reach. Code
    // that needs them must read them from the original object.
    EXPECT_EQ(As<CMomentCommon>(copy), nullptr);
    EXPECT_EQ(dynamic_cast<CMomentStanza*>(copy.get())->GetOper(), "delcomment");
}

TEST(MomentStanzaTest, CommentsCarryTheMomentIdReadBeforeThemInTimeOrder) {
    // Carries the later time and a real CDATA section, which the parser resolves into text.
    const std::string comment2 =
        "<comment><commentid>c2</commentid><createtime>20260102000000</createtime>"
        "<content><![CDATA[cdata <b>]]></content></comment>";
    // Carries the earlier time and an escaped CDATA marker, which reaches the reader as literal
    // text and has to be stripped there: the content must come out as "plain".
    const std::string comment1 =
        "<comment opt='delete'><commentid>c1</commentid><commentjid>u1002@z</commentjid>"
        "<commenttojid>u1001@z</commenttojid><pcommentid>c0</pcommentid>"
        "<createtime>20260101000000</createtime><content>&lt;![CDATA[plain]]&gt;</content></comment>";
    // The momentid stands between two comments blocks, and the later comment comes first in the
    // second block. The size of 9 does not match the content and has no effect: three comments are
    // read.
    auto p = Read(std::string(kEnv) + "oper='qrycomment'><item><comments size='9'>" + comment2 +
                  "</comments><momentid>100001</momentid><comments>" + comment2 + comment1 +
                  "</comments></item></workline>");
    const auto* comments = As<CMomentCommentExt>(p);
    ASSERT_TRUE(comments);
    // The oper stays empty although the envelope says qrycomment, so a comment reply has to be
    // recognised by its class.
    EXPECT_EQ(comments->GetOper(), "");
    const MomentCommentList& list = comments->GetComments();
    ASSERT_EQ(list.size(), 3u);
    // Sorting by createtime moves c1 from last place to first. The two c2 entries have equal times
    // and keep their document order, so the one read before the momentid comes second and the one
    // read after it third.
    EXPECT_EQ(list[0].commentId, "c1");
    EXPECT_EQ(list[0].momentId, "100001");
    // The delete opt gives -1, while a comment without an opt gives 1, as checked at the end.
    EXPECT_EQ(list[0].op, -1);
    EXPECT_EQ(list[0].commentJid, "u1002@z");
    EXPECT_EQ(list[0].toJid, "u1001@z");
    EXPECT_EQ(list[0].parentCommentId, "c0");
    EXPECT_EQ(list[0].content, "plain");
    EXPECT_EQ(list[1].commentId, "c2");
    EXPECT_EQ(list[1].momentId, "") << "read before any momentid";
    EXPECT_EQ(list[1].content, "cdata <b>");
    EXPECT_EQ(list[2].momentId, "100001");
    EXPECT_EQ(list[1].op, 1);
}

TEST(MomentStanzaTest, MomentListsAreReadWithTheirSourceEtagAndMarker) {
    // Three children test three paths: a deleted moment with little data, a full one whose
    // comments element has a size but no children, and an element of another name.
    const std::string moments =
        "<moments etag='e9'><moment opt='delete'><momentid>100005</momentid><etag>3</etag></moment>"
        "<moment><momentid>100004</momentid><publicjid>u1002@z</publicjid>"
        "<content><![CDATA[<sections><s type='0'>hi</s></sections>]]></content>"
        "<comments size='5'/><likes size='2' mylike='1'/></moment><other/></moments>";
    // The source is 0 for queryrecmsg and 1 for the two opers that ask for one publisher's
    // moments. The fresh flag depends on the item's opt alone.
    struct Case {
        const char* oper;
        const char* opt;
        int source;
        bool fresh;
    };
    // The second row has a stray apostrophe after new. It must still count as a fresh list, while
    // GetReplyOpt() returns the text unchanged, apostrophe included.
    const Case cases[] = {
        {"queryrecmsg", "new", 0, true},
        {"querymmsg", "new'", 1, true},
        {"queryomsg", "refresh", 1, false},
        {"queryrecmsg", "load", 0, false},
    };
    for (const Case& c : cases) {
        // The opt is put in double quotes here because one of the values contains an apostrophe,
        // which would end a single-quoted attribute early.
        auto p = Read(std::string(kEnv) + "oper='" + c.oper + "'><item opt=\"" + c.opt + "\">" + moments +
                      "</item></workline>");
        const auto* list = As<CMomentsQueryMomentsExt>(p);
        ASSERT_TRUE(list) << c.oper;
        EXPECT_EQ(list->IsNewList(), c.fresh) << c.opt;
        EXPECT_EQ(list->GetETag(), "e9");
        EXPECT_EQ(list->GetReplyOpt(), c.opt);
        auto result = list->GetMoments();
        ASSERT_TRUE(result);
        ASSERT_EQ(result->size(), 3u);
        // A deleted moment has opt 2, unlike a deleted comment, whose op is -1.
        EXPECT_EQ((*result)[0].opt, 2);
        EXPECT_EQ((*result)[0].momentId, "100005");
        EXPECT_EQ((*result)[0].source, c.source);
        EXPECT_EQ((*result)[1].content, "<sections><s type='0'>hi</s></sections>");
        // The count comes from the size attribute, since the comments element is empty.
        EXPECT_EQ((*result)[1].commentCount, 5);
        EXPECT_EQ((*result)[1].myLike, 1);
        EXPECT_EQ((*result)[2].momentId, "") << "a child that is no moment reads as a new record";
        EXPECT_EQ((*result)[2].source, c.source);

        // a clone shares the list
        std::unique_ptr<gloox::StanzaExtension> copy(list->clone());
        // Compares the list pointers, not the contents: a change made through one object is seen
        // through the other.
        EXPECT_EQ(As<CMomentsQueryMomentsExt>(copy)->GetMoments(), result);
    }
    // An item without a moments element gives an empty list, not null. Its opt is not taken over
    // either, so the reply is not marked as new even though the item says so.
    auto empty = Read(std::string(kEnv) + "oper='queryrecmsg'><item opt='new'/></workline>");
    const auto* none = As<CMomentsQueryMomentsExt>(empty);
    ASSERT_TRUE(none && none->GetMoments());
    EXPECT_TRUE(none->GetMoments()->empty());
    EXPECT_EQ(none->GetReplyOpt(), "");
    EXPECT_FALSE(none->IsNewList());
}

TEST(MomentStanzaTest, MessagesDetailAndCountsAreRead) {
    // The names here are in mixed case, msgId and momentId, unlike the lower-case momentid of the
    // other replies. The second message has only its id, so the remaining fields may be missing
    // without the message being dropped.
    auto messages =
        Read(std::string(kEnv) +
             "oper='querymsg'><item opt='load'><msgs etag='m4'><msg><msgId>50</msgId><nextId>40</nextId>"
             "<type>2</type><flag>1</flag><momentId>100001</momentId>"
             "<detail>&lt;![CDATA[d]]&gt;</detail><time>20260101120000</time></msg>"
             "<msg><msgId>40</msgId></msg></msgs></item></workline>");
    const auto* m = As<CMomentsQueryMessageExt>(messages);
    ASSERT_TRUE(m && m->GetMessages());
    // Comes from the item's opt, here load, and tells a page of older messages from a refresh.
    EXPECT_TRUE(m->IsLoad());
    EXPECT_EQ(m->GetETag(), "m4");
    ASSERT_EQ(m->GetMessages()->size(), 2u);
    EXPECT_EQ((*m->GetMessages())[0]->messageId, 50);
    EXPECT_EQ((*m->GetMessages())[0]->nextId, 40);
    EXPECT_EQ((*m->GetMessages())[0]->momentId, "100001");
    EXPECT_EQ((*m->GetMessages())[0]->detail, "d");
    std::unique_ptr<gloox::StanzaExtension> copy(m->clone());
    EXPECT_EQ(As<CMomentsQueryMessageExt>(copy)->GetMessages(), m->GetMessages());

    // The likes arrive with etag 20 before etag 10, and the front of the list must be the one with
    // 10, so they are ordered by ascending etag and not as received.
    auto detail =
        Read(std::string(kEnv) +
             "oper='qrywmsg'><item opt='moment'><moment><momentid>100001</momentid><etag>8</etag>"
             "<likes size='2' mylike='0'><like etag='20'>u1003@z</like><like etag='10'>u1002@z</like>"
             "</likes></moment></item></workline>");
    const auto* d = As<CMomentsQueryDetailExt>(detail);
    ASSERT_TRUE(d && d->GetMoment());
    EXPECT_EQ(d->GetMoment()->etag, "8");
    EXPECT_EQ(d->GetMoment()->source, 0);
    ASSERT_TRUE(d->GetMoment()->likes);
    EXPECT_EQ(d->GetMoment()->likes->likes.front().jid, "u1002@z");
    std::unique_ptr<gloox::StanzaExtension> shared(d->clone());
    EXPECT_EQ(As<CMomentsQueryDetailExt>(shared)->GetMoment(), d->GetMoment());
    // Unlike the lists, a missing moment gives null, so callers must check the pointer before
    // using it.
    auto noMoment = Read(std::string(kEnv) + "oper='qrywmsg'><item opt='moment'/></workline>");
    EXPECT_EQ(As<CMomentsQueryDetailExt>(noMoment)->GetMoment(), nullptr);

    // The two numbers come from different places: unsend is a child element of the item, and
    // recNew is the item's recnewmsg attribute.
    struct Counts {
        const char* item;
        int unsend, recNew;
    };
    // Text that is not a number, a missing value and a missing item each give 0, so a caller
    // cannot tell a bad reply from one with nothing unread.
    const Counts counts[] = {
        {"<item recnewmsg='4'><unsend>3</unsend></item>", 3, 4},
        {"<item recnewmsg='x'><unsend>many</unsend></item>", 0, 0},
        {"<item/>", 0, 0},
        {"", 0, 0},
    };
    for (const Counts& c : counts) {
        auto p = Read(std::string(kEnv) + "oper='querymsgunread'>" + c.item + "</workline>");
        const auto* u = As<CMomentsQueryUnreadMessageExt>(p);
        ASSERT_TRUE(u) << c.item;
        EXPECT_EQ(u->GetUnsend(), c.unsend) << c.item;
        EXPECT_EQ(u->GetRecNewMsg(), c.recNew) << c.item;
    }
}

}  // namespace
