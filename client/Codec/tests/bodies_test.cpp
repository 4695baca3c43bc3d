/*
 * Tests the message bodies: which class the factory makes for a type, what survives writing a body
 * to XML and reading it back, and what the plain and preview texts show. Most tests build a body,
 * write it with BodyXml and read it again through Make, while ParseXml looks at the same XML
 * through gloox alone. The text cleaning functions are tested here too, against fixed answers,
 * gloox's own check and each other. Random texts come from generators with fixed seeds, so a
 * failure comes back on the next run.
 */
#include <gtest/gtest.h>

#include <gloox/parser.h>
#include <gloox/tag.h>
#include <gloox/util.h>

#include <memory>
#include <random>

#include "Codec/BodyXml.h"
#include "Bodies/ApplyBody.h"
#include "Bodies/Bodies.h"
#include "Bodies/NormalBody.h"
#include "Codec/XmlText.h"
#include "testing/XmlTree.h"

namespace {

// type: the number a message carries, as stored and sent
std::unique_ptr<CBody> Make(int type, const std::string& text) {
    // The result is null for a type the factory does not know, so tests that cast it straight away
    // use known types only.
    return CreateBody(static_cast<ContentType>(type), text);
}

// Parses text with gloox independently of the bodies, so a writer fault cannot hide in a reader.
std::unique_ptr<gloox::Tag> ParseXml(const std::string& text) {
    int fed = 0;
    std::unique_ptr<gloox::Tag> tag = vt::test::ParseXml(text, &fed);
    // A negative count from gloox's parser means it met no error. The check is an EXPECT because
    // an ASSERT cannot stand in a function that returns a value; a caller that needs the tag
    // checks it.
    EXPECT_LT(fed, 0) << text;
    return tag;
}

TEST(BodiesTest, FactoryTypes) {
    // Content type and body type are not always the same number: 64 gives a body of type 3. Empty
    // text must still give a body.
    struct Case {
        int contentType, bodyType;
    } const cases[] = {{1, 1}, {2, 2}, {3, 3}, {64, 3}, {4, 4}, {5, 5}, {6, 6}, {15, 15}, {16, 16}, {17, 17}};
    for (const auto& c : cases) {
        auto b = Make(c.contentType, "");
        ASSERT_TRUE(b) << c.contentType;
        EXPECT_EQ(b->GetType(), c.bodyType);
    }
    // These lie just outside the known numbers, on both sides of 64 as well, so a range check in
    // place of exact values would fail here.
    for (int t : {0, 7, 14, 63, 65})
        EXPECT_FALSE(Make(t, "<x/>")) << t;
}

TEST(BodiesTest, NormalBodyRoundTrip) {
    // The lookup is static and shared by all bodies. It knows the user 42 only, and gets the part
    // of the mention before the at sign.
    CNormalBody::SetMentionNameLookup(
        [](const std::string& userId) { return userId == "42" ? std::string("李四") : std::string(); });

    CNormalBody body;
    // One section for each case the writer and the previews treat differently: text with a CDATA
    // end mark and markup in it, a mention of everybody, a mention of one user, and a picture with
    // a file name.
    for (auto [kind, text, file] : {std::tuple{0, "hello ]]> <b>&", ""},
                                    {2, "all@z", ""},
                                    {2, "42@z", ""},
                                    {1, "http://f/FileTransfer/down?id=1_small.png", "p.png"}}) {
        auto s = std::make_shared<stSection>();
        s->kind = kind;
        s->text = text;
        s->fileName = file;
        body.sections.push_back(s);
    }
    std::string xml = BodyXml(body);
    auto tag = ParseXml(xml);
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->name(), "sections");
    ASSERT_EQ(tag->children().size(), 4u);
    EXPECT_EQ(tag->children().front()->findAttribute("type"), "0");
    // The text holds the end mark of CDATA, so the first section has to stop after its two
    // brackets and the rest has to follow in another.
    EXPECT_NE(xml.find("<![CDATA[hello ]]"), std::string::npos) << xml;
    EXPECT_NE(xml.find(">all@z</s>"), std::string::npos) << xml;  // mentions are plain text

    auto back = Make(1, xml);
    auto* nb = static_cast<CNormalBody*>(back.get());
    // Stops here on a wrong count, since the lines below index the sections.
    ASSERT_EQ(nb->sections.size(), 4u);
    EXPECT_EQ(nb->sections[0]->text, "hello ]]> <b>&");
    EXPECT_EQ(nb->sections[3]->kind, 1);
    EXPECT_EQ(nb->sections[3]->fileName, "p.png");
    EXPECT_EQ(nb->sections[3]->text, "http://f/FileTransfer/down?id=1.png");  // the full-size picture
    EXPECT_TRUE(nb->hasPicture && nb->HasImage());
    EXPECT_TRUE(nb->hasMention && nb->HasMention());
    // Only the text section counts as plain text; the preview adds the mentions and a word for the
    // picture, in the order of the sections.
    EXPECT_EQ(nb->GetPlainText(), "hello ]]> <b>&");
    EXPECT_EQ(nb->GetPreviewText(), "hello ]]> <b>&@全体成员@李四[图片]");
    // Clears the shared lookup, so that tests run later in the same process do not get names from
    // this one.
    CNormalBody::SetMentionNameLookup(nullptr);
}

TEST(BodiesTest, NormalBodyReading) {
    // The service name carries its CDATA marks in escaped form. The parser hands them on as
    // ordinary characters, so they must be taken off after parsing for the name to be Svc.
    auto b = Make(1,
                  "<sections><service><name>&lt;![CDATA[Svc]]&gt;</name></service>"
                  "<x>plain</x><s type=\"2\">all@z</s></sections>");
    auto* nb = static_cast<CNormalBody*>(b.get());
    EXPECT_EQ(nb->serviceName, "Svc");
    ASSERT_EQ(nb->sections.size(), 2u);
    EXPECT_EQ(nb->sections[0]->kind, 0);  // another element name, no type: text
    EXPECT_EQ(nb->GetPlainText(), "plain");
    auto mention = Make(1, "<sections><s type=\"2\">all@z</s></sections>");
    EXPECT_EQ(mention->GetPreviewText(), "@全体成员");
    EXPECT_EQ(mention->GetPlainText(), "");
    // Text that is not XML still gives a body, one with nothing to show, so Make's result can be
    // used here without a check.
    EXPECT_TRUE(Make(1, "not xml at all")->GetPreviewText().empty());
}

TEST(BodiesTest, FileSmsAndRichTextRoundTrip) {
    CFileBody file;
    // Quotes in the name and an ampersand in the address come back unchanged only if writing
    // escapes them and reading undoes it exactly once.
    file.fileName = "报告 \"1\".pdf";
    file.fileSize = 2048;
    file.fileUrl = "http://f/down?a=1&b=2";
    auto f = Make(3, BodyXml(file));
    auto* fb = static_cast<CFileBody*>(f.get());
    EXPECT_EQ(fb->fileName, file.fileName);
    EXPECT_EQ(fb->fileSize, 2048);
    EXPECT_EQ(fb->fileUrl, file.fileUrl);
    EXPECT_EQ(fb->GetPlainText(), file.fileName);
    EXPECT_EQ(fb->GetPreviewText(), "[文件]");
    // An empty name and address are left out of the XML, but the size is written even when it is
    // 0.
    CFileBody empty;
    auto tag = ParseXml(BodyXml(empty));
    EXPECT_FALSE(tag->findChild("fileUrl"));
    EXPECT_FALSE(tag->hasAttribute("fileName"));
    EXPECT_EQ(tag->findAttribute("fileSize"), "0");

    CSmsBody sms;
    sms.content = "验证码 <1234>";
    auto s = Make(4, BodyXml(sms));
    EXPECT_EQ(static_cast<CSmsBody*>(s.get())->content, sms.content);
    // The preview has markup of its own, the coloured label, so a '<' from the message comes out
    // doubled to stand apart from it.
    EXPECT_EQ(s->GetPreviewText(), "<c #50d2b4>[短信]</c>验证码 <<1234>");

    CRichTextBody rich;
    rich.title = "T";
    rich.abstract = "A";
    rich.url = "http://x/?a&b";
    rich.head = "H";
    auto r = Make(5, BodyXml(rich));
    auto* rb = static_cast<CRichTextBody*>(r.get());
    EXPECT_EQ(rb->title, "T");
    EXPECT_EQ(rb->url, rich.url);
    // With no head after the round trip, the preview falls back to the title. The steps below set
    // the fields one after another to show the order: a head goes before the title, and a room
    // address before both, with the title put into its sentence.
    EXPECT_EQ(rb->head, "");  // the head is not written
    EXPECT_EQ(rb->GetPlainText(), "TA");
    EXPECT_EQ(rb->GetPreviewText(), "T");
    rb->head = "H";
    EXPECT_EQ(rb->GetPreviewText(), "H");
    rb->roomJid = "r@muc";
    EXPECT_EQ(rb->GetPreviewText(), "推荐了“T”群");
    auto t = ParseXml(BodyXml(rich));
    EXPECT_FALSE(t->findChild("roomJid"));  // empty fields are left out
}

TEST(BodiesTest, NetworkTextIsCleanedBeforeItReachesATag) {
    // The literals are split because a hex escape takes in every hex digit that follows: without
    // the break, the b after \x01 would become part of the escape.
    const std::string bad = std::string(
                                "a\x01"
                                "b\xff") +
                            "c\xef\xbf\xbe" + "d";
    // Two kinds of damage end differently. The control byte 01 and the character U+FFFE are well
    // formed but not allowed, and vanish; ff can be no part of UTF-8, and becomes U+FFFD.
    EXPECT_EQ(CleanXmlText(bad),
              "ab\xef\xbf\xbd"
              "cd");
    EXPECT_EQ(CleanXmlText("tab\tnl\n中"), "tab\tnl\n中");
    // Each of the two bytes fails on its own, hence two replacement characters and no slash.
    EXPECT_EQ(CleanXmlText("\xc0\xaf"), "\xef\xbf\xbd\xef\xbf\xbd");  // overlong "/"
    // Runs of plain text between what goes, at the ends too.
    EXPECT_EQ(CleanXmlText(std::string("\x1f ~\x7f\r\0x\x0b\xe4\xb8\xadyz\x80", 14)),
              " ~\x7f\rx\xe4\xb8\xadyz\xef\xbf\xbd");

    // The raw text goes into the body uncleaned, so the clean result shows that the way through
    // BodyXml and back does the work.
    CSmsBody sms;
    sms.content = bad;
    auto back = Make(4, BodyXml(sms));
    EXPECT_EQ(static_cast<CSmsBody*>(back.get())->content,
              "ab\xef\xbf\xbd"
              "cd");
    // A received text with a control byte is still read instead of being dropped whole.
    auto received = Make(6, std::string("<a><content>hi\x02 there</content></a>"));
    EXPECT_EQ(received->GetPlainText(), "hi there");
}

// In a long text a byte is judged wherever it stands: at each place of a run of printable ASCII,
// at its ends too. XmlCharsKept answers as gloox's own check.
TEST(BodiesTest, EachByteOfALongTextIsCleanedAndCheckedWhereverItStands) {
    // Each row has a byte or character and what CleanXmlText must make of it. Where both are
    // equal, CleanXmlTextKeeps has to say yes, so the one table serves both functions.
    struct Case {
        std::string byte, cleaned;
    } const cases[] = {{"\x01", ""},
                       {"\x1f", ""},
                       {"\x7f", "\x7f"},
                       {"\x80", "\xef\xbf\xbd"},
                       {"\xff", "\xef\xbf\xbd"},
                       {"\xc0", "\xef\xbf\xbd"},
                       {"\t", "\t"},
                       {"\r", "\r"},
                       {"\n", "\n"},
                       {" ", " "},
                       {"~", "~"},
                       {"\xe4\xb8\xad", "\xe4\xb8\xad"},
                       {std::string(1, '\0'), ""}};
    // With its 44 characters this is long enough for the sixteen-byte steps, an eight-byte step
    // and the single bytes at the end of the ASCII scan, so moving the odd byte along it reaches
    // all three.
    const std::string ascii = "The quick brown fox jumps over 13 lazy dogs!";
    for (const Case& c : cases) {
        // The last value of at puts the byte behind the whole text.
        for (size_t at = 0; at <= ascii.size(); ++at) {
            const std::string text = ascii.substr(0, at) + c.byte + ascii.substr(at);
            EXPECT_EQ(CleanXmlText(text), ascii.substr(0, at) + c.cleaned + ascii.substr(at))
                << at << " " << static_cast<int>(static_cast<unsigned char>(c.byte[0]));
            EXPECT_EQ(XmlCharsKept(text), gloox::util::checkValidXMLChars(text))
                << at << " " << static_cast<int>(static_cast<unsigned char>(c.byte[0]));
            EXPECT_EQ(CleanXmlTextKeeps(text), c.cleaned == c.byte)
                << at << " " << static_cast<int>(static_cast<unsigned char>(c.byte[0]));
        }
    }
    // two runs that change, apart, anywhere in a text: each cleaned as it is on its own
    const std::string changed[] = {"\x01", "\x80", "\xed\xa0\x80", "\xef\xbf\xbe", "\xe4\xb8"};
    // At least one ASCII character stands between the two. Side by side they could form something
    // new: e4 b8 followed by 80 is a valid character, and cleaning the parts alone would then give
    // another answer.
    for (const std::string& first : changed)
        for (const std::string& second : changed)
            for (size_t gap = 1; gap <= 3; ++gap) {
                const std::string text = "ab" + first + ascii.substr(0, gap) + second + "\xe4\xb8\xad";
                EXPECT_FALSE(CleanXmlTextKeeps(text)) << text;
                EXPECT_EQ(CleanXmlText(text), "ab" + CleanXmlText(first) + ascii.substr(0, gap) +
                                                  CleanXmlText(second) + "\xe4\xb8\xad")
                    << text;
            }
    // Lengths from 0 to 23 fall on both sides of the eight and sixteen byte steps. About two
    // characters in three are printable ASCII, so runs form, and the rest can be any byte.
    std::mt19937 random(7);
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        const int length = static_cast<int>(random() % 24);
        for (int i = 0; i < length; ++i)
            text += static_cast<char>(random() % 3 ? 0x20 + random() % 0x60 : random() % 256);
        // The quick answer is held against the slow one: a text is kept exactly when cleaning
        // gives the same text back.
        EXPECT_EQ(CleanXmlTextKeeps(text), CleanXmlText(text) == text) << text;
    }
    for (int b = 0; b < 256; ++b) {
        const std::string text = ascii + std::string(1, static_cast<char>(b)) + ascii;
        EXPECT_EQ(XmlCharsKept(text), gloox::util::checkValidXMLChars(text)) << b;
    }
    // Whole characters, cut ones, a surrogate, an overlong form, a value past the last code point
    // and U+FFFE. The answer wanted is gloox's, whatever it is, and not that of CleanXmlText.
    for (const std::string bytes : {"\xe4\xb8\xad", "\xe4\xb8", "\xb8\xad", "\xed\xa0\x80", "\xe0\x80\x80",
                                    "\xf0\x9f\x98\x80", "\xf4\x90\x80\x80", "\xef\xbf\xbe", "\xc2\xa0"}) {
        // Starting with bytes above 0x7F ends the fast ASCII scan at once, so everything after it
        // is judged through the byte table.
        const std::string text = "名字" + ascii + bytes + ascii;
        EXPECT_EQ(XmlCharsKept(text), gloox::util::checkValidXMLChars(text)) << text;
    }
    EXPECT_TRUE(XmlCharsKept(""));
    EXPECT_TRUE(XmlCharsKept(ascii));
}

// The plain text the store searches is that of the body read from the text, for every kind of
// body and every form of its text, malformed ones too.
TEST(BodiesTest, PlainTextIsThatOfTheBodyReadFromTheText) {
    // Types without a body, such as 0 and 7 in the table, count as having empty plain text, and
    // BodyPlainText must agree.
    auto bodyPlainText = [](int type, const std::string& text) {
        const std::unique_ptr<CBody> body = CreateBody(static_cast<ContentType>(type), text);
        return body ? body->GetPlainText() : std::string();
    };
    // The section types ' 0', '0x', '-0', '00' and the empty one are here because XmlInt reads
    // them all as 0, which a plain comparison with "0" would miss. Other rows have broken bytes,
    // an unclosed root, a second root, a comment, a prefix or nothing at all.
    struct Case {
        int type;
        std::string text;
    } const cases[] = {
        {1, "<sections><s type='0'>text 1</s></sections>"},
        {1,
         "<sections><s type=\"0\">a &amp; b &lt;c&gt;</s><s type='1' fileName='p.png'>http://f/a_s.png</s>"
         "<s type='2'>all@z</s><s type='0'>tail</s></sections>"},
        {1, "<sections><s type='0'><![CDATA[in a section ]]> <b>]]></s></sections>"},
        {1, "<sections><service><name>Svc</name></service><x>plain</x><s>untyped</s></sections>"},
        {1,
         "<sections><s type='3'>[face]</s><s type=' 0'>spaced</s><s type='0x'>x</s><s type='-0'>m</s>"
         "<s type='00'>z</s><s type=''>e</s></sections>"},
        {1, "<sections><s type='0'>a<b>inner</b>c</s><s type='0'/></sections>"},
        {1, "<sections>root text<s type='0'>s</s>more</sections>"},
        {1, "<sections><s type='0'>bad \x01 run</s><s type='0'>\xff</s></sections>"},
        {1, "<sections><s type='\x01'>k</s></sections>"},
        {1, "<sections><s type='0'>&#65;</s></sections>"},
        {1, "<sections><s type='0'>open</s>"},
        {1, "<sections><s type='0'>one</s></sections><sections><s type='0'>two</s></sections>"},
        {1, "<sections><s type='0'>a</s></sections>  "},
        {1, "<!-- c --><sections><s type='0'>a</s></sections>"},
        {1, "<a:sections xmlns:a='n'><s type='0'>p</s></a:sections>"},
        {1, "not xml at all"},
        {1, ""},
        {1, "<sections/>"},
        {1, "<sections><s type='0'>中文 &apos;q&quot;</s></sections>"},
        {3, "<file fileName='报告.pdf' fileSize='2048'><fileUrl>http://f/d?a=1&amp;b=2</fileUrl></file>"},
        {64, "<file fileName='x &amp; y'/>"},
        {4, "<sms><content>hi</content></sms>"},
        {5, "<richText><title>T</title><abstract>A</abstract><url>http://u</url></richText>"},
        {6, "<a><content>hi\x02 there</content></a>"},
        {15, "<package><![CDATA[<contact action='add'><item profile-name='n'/></contact>]]></package>"},
        {16, "<f><content>c</content></f>"},
        {17, "<r><feedBack>f</feedBack><response>r</response></r>"},
        {2, "<voice duration='3'><voiceFileUrl>u</voiceFileUrl></voice>"},
        {0, "<sections><s type='0'>none</s></sections>"},
        {7, "<x/>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BodyPlainText(static_cast<ContentType>(c.type), c.text), bodyPlainText(c.type, c.text))
            << c.type << " " << c.text;

    // Whole tags, halves of tags, references good and bad, stray quotes and broken UTF-8. Put
    // together at random they give texts that nobody would write by hand, many of them malformed.
    const char* const pieces[] = {"<sections>",
                                  "</sections>",
                                  "<s type='0'>",
                                  "<s type=\"0\">",
                                  "<s type='1'>",
                                  "<s type='2'>",
                                  "<s type='12'>",
                                  "<s type=' 7'>",
                                  "<s>",
                                  "</s>",
                                  "<s/>",
                                  "<service><name>n</name></service>",
                                  "<x>",
                                  "</x>",
                                  "text",
                                  " ",
                                  "中",
                                  "&amp;",
                                  "&lt;",
                                  "&gt;",
                                  "&quot;",
                                  "&bad;",
                                  "&#48;",
                                  "&",
                                  "<![CDATA[c]]>",
                                  "\x01",
                                  "\xff",
                                  "\xe4\xb8",
                                  "<!-- c -->",
                                  "<b/>",
                                  "'",
                                  "\"",
                                  ">",
                                  "<"};
    std::mt19937 random(11);
    for (int n = 0; n < 20000; ++n) {
        // Three texts in four get the opening root tag and, chosen separately, three in four the
        // closing one, so well-formed texts remain likely enough to compare more than refusals.
        std::string text = random() % 4 ? "<sections>" : "";
        const int count = static_cast<int>(random() % 10);
        for (int i = 0; i < count; ++i)
            text += pieces[random() % std::size(pieces)];
        if (random() % 4)
            text += "</sections>";
        // An ASSERT, so that one difference ends the loop with the text that shows it instead of
        // filling the log with thousands.
        ASSERT_EQ(BodyPlainText(ContentType::Text, text), bodyPlainText(1, text)) << text;
    }
}

TEST(BodiesTest, ApplyBodyForms) {
    // The rows cover the payload in its three forms: in CDATA inside a package, as escaped text
    // inside a package, and bare. The first row has no closing package tag and must be read all
    // the same. Its name also shows a second decoding: XML turns the value into a&#44b, and the
    // leftover code becomes a comma. The action code 5000009001 is larger than a 32-bit int can
    // hold, so it would not survive being read into one.
    struct Case {
        std::string text;
        int kind;
        ApplyState state;
        std::string name;
    } const cases[] = {
        {"<package><![CDATA[<x><notify><item action-code=\"1000005\" "
         "profile-name=\"a&amp;#44b\"/></notify></x>]]>",
         1, ApplyState::Accepted, "a,b"},
        {"<x><notify><item action-code=\"1002005\" fail-info=\"full\"/></notify></x>", 1, ApplyState::Handled,
         ""},
        {"<x><notify><item action-code=\"9\"/></notify></x>", 1, ApplyState::Pending, ""},
        {"<x><contact action=\"reject\"/></x>", 2, ApplyState::Pending, ""},
        {"<x><contact action=\"accept\"><item profile-name=\"c\"/></contact></x>", 2, ApplyState::Accepted,
         "c"},
        {"<x><conference status=\"error\"><item name=\"m\" jid=\"j@z\"/></conference></x>", 3,
         ApplyState::Handled, "m"},
        {"<x><schnotice schoolId=\"7\"><item action-code=\"5000004\"/></schnotice></x>", 4,
         ApplyState::Rejected, ""},
        {"<x><schnotice><item action-code=\"5000009001\"/></schnotice></x>", 5, ApplyState::Rejected, ""},
        {"<x><schnotice><item action-code=\"1\"/></schnotice></x>", 0, ApplyState::Handled, ""},
        {"<package>&lt;x&gt;&lt;conference "
         "status=\"accept\"&gt;&lt;item/&gt;&lt;/conference&gt;&lt;/x&gt;</package>",
         3, ApplyState::Accepted, ""},
    };
    for (const auto& c : cases) {
        auto b = Make(15, c.text);
        // The cast is unchecked and relies on type 15 giving this class, as the factory test
        // expects of the type number.
        auto* ab = static_cast<CApplyBody*>(b.get());
        EXPECT_EQ(ab->kind, c.kind) << c.text;
        EXPECT_EQ(ab->state, c.state) << c.text;
        EXPECT_EQ(ab->name, c.name) << c.text;
    }
    // Uses the second row again, the one with fail-info, so its place in the table matters.
    auto fail = Make(15, cases[1].text);
    EXPECT_EQ(static_cast<CApplyBody*>(fail.get())->failInfo, "full");
}

}  // namespace
