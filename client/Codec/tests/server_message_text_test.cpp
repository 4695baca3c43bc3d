// A history answer's message text reads the same whether its plain form is read on its own or the
// text goes through gloox's parser; every other form is left to gloox.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "MadeTexts.h"
#include "Codec/MessageReading.h"

namespace {

using Reader = MessageTextReader;
// The reading account's own address, without a resource. The texts below name it as me@z,
// me@z/pc_win and ME@z, so one value here meets each of those spellings.
constexpr char kOwn[] = "me@z";

// Flattens a reading into one line, so that two readings compare as strings and a failure shows
// every listed field side by side. A field left out here is not compared by any test in this file:
// one added to the message has to be added here too. The content stands in brackets so that spaces
// and line ends at its edges can be seen.
std::string Describe(const CServerMessage& r) {
    // A reading may hold no message; this comes before the dereference below, and makes two such
    // readings equal.
    if (!r.message)
        return "none";
    const CMessageStruct& m = *r.message;
    std::ostringstream out;
    out << "conversation=" << m.conversation.full() << " sender=" << m.sender.full()
        << " recipient=" << m.recipient.full() << " id=" << m.stanzaId << " sequence=" << m.sequence
        << " datetime=" << m.datetime << " state=" << static_cast<int>(m.state)
        << " msgType=" << static_cast<int>(m.msgType) << " contentType=" << static_cast<int>(m.contentType)
        << " content=[" << m.content << "] hasAt=" << m.hasAt << " status=" << r.status
        << " notify=" << r.notify;
    return out.str();
}

// Read plainly: the reading equals gloox's. Not: the plain reader leaves it to gloox.
void ExpectAsGloox(const std::string& text, bool plain) {
    // gloox's reading is the standard here. The tables therefore hold no expected fields, only
    // texts and whether the plain reader takes them.
    const CServerMessage glooxRead = ReadServerMessage(text, kOwn, Reader::kGloox);
    const CServerMessage plainRead = ReadServerMessage(text, kOwn, Reader::kPlain);
    // A null message from the plain reader means that it declined the text, not that the text
    // holds no message. That is why the flag is checked first and the fields are compared only
    // when there is a message.
    EXPECT_EQ(plainRead.message != nullptr, plain) << text;
    if (plainRead.message)
        EXPECT_EQ(Describe(plainRead), Describe(glooxRead)) << text;
    // With no reader named, the result has to equal gloox's for both kinds of text. For a declined
    // text this is the check that the fallback took place, since the comparison above was skipped.
    EXPECT_EQ(Describe(ReadServerMessage(text, kOwn)), Describe(glooxRead)) << text;
}

// The data form that most texts carry: a date, sequence 5 and status 3. It is a character array,
// so joining it to a literal needs a std::string on one side, as in the case that puts a second
// form after it.
const char kForm[] =
    "<x xmlns='jabber:x:data' type='result'><field var='date'><value>2026-12-14 10:00:00</value></field>"
    "<field var='sequence'><value>5</value></field><field var='status'><value>3</value></field></x>";

// Wraps a body and a form in a fixed one-to-one message. Both arguments go in as raw XML,
// unescaped, so a case can pass several elements, a comment or broken markup in either place. A
// form given by the caller replaces the default one: a case that passes only a sequence has no
// date or status.
std::string Chat(const std::string& body, const std::string& form = kForm) {
    return "<message type='chat' id='ID7' from='u100007@z/pc_win' to='me@z/pc_win'>" + body + form +
           "</message>";
}

// The markup inside the body is escaped, so to the XML reader it is one run of text and not child
// elements. Decoded, the content is <sections><s type='0'>text 7</s></sections>. Written
// unescaped, it would be an element inside the body, which is not part of the body's own text.
const std::string kBody =
    "<body type='1' hasAt='false'>&lt;sections&gt;&lt;s type='0'&gt;text 7&lt;/s&gt;&lt;/sections&gt;</body>";

TEST(ServerMessageTextTest, ThePlainFormReadsAsGlooxReadsIt) {
    // Each text must be taken by the plain reader and match gloox field by field. Many are odd on
    // purpose: an element with no attributes at all, repeated operators, bodies and fields, a
    // sequence of 12345678901234, which does not fit in 32 bits, and a date broken in two by an
    // empty element, so that its value arrives in pieces.
    const std::vector<std::string> cases{
        Chat(kBody),
        // sent by the account itself: the recipient's conversation
        "<message type='chat' id='a' from='me@z/pc_win' to='u9@z'>" + kBody + kForm + "</message>",
        // a room member's message, with the operator named once or twice
        "<message type='groupchat' id='g' from='room@conference.z' to='me@z'><operator>u5@z/pc</operator>" +
            kBody + kForm + "</message>",
        "<message type='groupchat' id='g' from='room@conference.z' to='me@z'><operator>u5@z</operator>"
        "<operator>u6@z</operator>" +
            kBody + "</message>",
        "<message type='groupchat' from='room@conference.z'>" + kBody + "</message>",
        "<message type='error' id='e' from='u1@z' to='me@z'>" + kBody + "</message>",
        "<message id='n' from='User@Z/PC' to='ME@z'><body type='6' notify='0'>x</body></message>",
        "<message type='chat' from='u1@z' to='me@z'><body type='6'>x</body><body type='2' notify='1'>y</body>"
        "</message>",
        // quoting, entities, self-closing elements, spaces in tags
        "<message type=\"chat\" id=\"q&apos;&quot;\" from=\"u1@z\" to='me@z'>"
        "<body type=\"1\" hasAt=\"true\">a &amp; b &gt; c &apos;&quot;</body></message>",
        "<message type='chat' from='u1@z' to='me@z' ><body type='1' /><x xmlns='jabber:x:data' type='result' "
        "/>"
        "</message>",
        "<message type='chat'  from='u1@z'   to='me@z'><body  type='1'>x</body></message>",
        "<message/>",
        "<message type='chat' from='u&lt;1@z' to='me@z&gt;' id='a>b'><body>a>b ]]> c</body></message>",
        "<message type='chat' from='u1@z' to='me@z'><body type='1'>\tline\r\nline\n</body></message>",
        // text and elements inside the body: the body's own text only
        "<message type='chat' from='u1@z' to='me@z'><body type='1'>a<i>b</i>c<j/>d</body></message>",
        "<message type='chat' from='u1@z' to='me@z'>text<body type='1'>a</body>more<other a='1'>x</other>"
        "</message>",
        "<message type='chat' from='u1@z' to='me@z'><body type='1'>白い &amp; 😀</body></message>",
        // data forms: namespaces, types, fields
        Chat(kBody, "<x type='result'><field var='sequence'><value>9</value></field></x>"),
        "<message xmlns='jabber:client' from='u1@z'><x xmlns='jabber:x:data'><field var='sequence'>"
        "<value>9</value></field></x></message>",
        Chat(kBody,
             "<x xmlns='jabber:x:other' type='result'><field var='sequence'><value>9</value></field></x>"),
        Chat(kBody, "<x xmlns='jabber:x:data' type=''><field var='sequence'><value>9</value></field></x>"),
        Chat(kBody,
             "<x xmlns='jabber:x:data' type='form'><field var='sequence'><value>9</value></field></x>"),
        Chat(kBody,
             "<x xmlns='jabber:x:data' type='submit'><field var='sequence'><value>9</value></field></x>"),
        Chat(kBody,
             "<x xmlns='jabber:x:data' type='cancel'><field var='sequence'><value>9</value></field></x>"),
        Chat(kBody, "<x xmlns='jabber:x:data' type='odd'><field var='sequence'><value>9</value></field></x>"),
        Chat(kBody,
             "<x xmlns='jabber:x:data' type='result'><field var='sequence'/><field var='sequence'>"
             "<value>9</value></field><field><value>8</value></field></x>"),
        Chat(kBody,
             "<x xmlns='jabber:x:data' type='result'><field var='sequence' type='text-multi'>"
             "<value>9</value></field><field var='status'><value></value></field>"
             "<field var='date'><desc>d</desc><value>2026-01-02 03:04:05</value><required/></field></x>"),
        Chat(kBody, std::string(kForm) +
                        "<x xmlns='jabber:x:data' type='result'><field var='sequence'><value>12345678901234"
                        "</value></field></x>"),
        Chat(kBody,
             "<x xmlns='jabber:x:data' type='result'><item><field var='sequence'><value>4</value>"
             "</field></item><reported><field var='status'><value>4</value></field></reported></x>"),
        Chat(kBody,
             "<y><x xmlns='jabber:x:data' type='result'><field var='sequence'><value>4</value>"
             "</field></x></y>"),
        // entities in each value read, and values read in pieces
        "<message type='groupchat' id='&lt;g&gt;' from='room&amp;@conference.z' to='me@z&apos;'>"
        "<operator>u&amp;5@z</operator><body type='&apos;6' hasAt='tr&amp;ue' notify='&quot;1'>x</body>"
        "</message>",
        "<message type='chat' from='u1@z/&quot;pc' to='me@z'><body type='1' hasAt='true'>x</body>"
        "<x xmlns='jabber:x:data' type='res&amp;ult'><field var='sequence'><value>9</value></field></x>"
        "</message>",
        Chat(
            kBody,
            "<x xmlns='jabber:x:data' type='result'><field var='da&amp;te'><value>2026-01-02 03:04:05</value>"
            "</field><field var='date'><value>2026-01-02<i/> 03:04:05</value></field><field var='date'>"
            "<value>2026-01-03 03:04:05</value></field><field var='sequence'><value> 7</value></field></x>"),
        Chat(kBody,
             "<x xmlns='jabber:x:data' type='result'><field var='status'><value>4</value></field>"
             "<field var='sequence'><value>12</value></field><field var='date'><value>2026-02-03 04:05:06"
             "</value></field><field var='status'><value>5</value></field></x>"),
    };
    for (const std::string& text : cases)
        ExpectAsGloox(text, true);
}

TEST(ServerMessageTextTest, OtherFormsAreLeftToGloox) {
    // Being here does not make a text malformed. CDATA, numeric references such as &#65; and
    // spaces around an equals sign are valid XML that the plain reader declines, while others,
    // such as a missing end tag, are broken. If the plain reader learns to take one of these
    // forms, its case has to move to the table above, because this test demands a refusal.
    const std::vector<std::string> cases{
        "",
        " " + Chat(kBody),
        Chat(kBody) + " ",
        Chat(kBody) + Chat(kBody),
        "<?xml version='1.0'?>" + Chat(kBody),
        "<!-- c -->" + Chat(kBody),
        Chat("<!-- c -->" + kBody),
        Chat("<body type='1'><![CDATA[a<b]]></body>"),
        Chat("<body type='1'>&#65;&#x42;</body>"),
        Chat("<body type='1'>x</body >"),
        "<message xmlns='jabber:x:data' from='u1@z'><x type='result'><field var='sequence'><value>9</value>"
        "</field></x></message>",
        Chat("<body type='1'>&nbsp;</body>"),
        Chat("<body type='1'>a & b</body>"),
        "<message type = 'chat' from='u1@z'>" + kBody + "</message>",
        "<message type=chat from='u1@z'>" + kBody + "</message>",
        "<message\ttype='chat' from='u1@z'>" + kBody + "</message>",
        "<message type='chat'\nfrom='u1@z'>" + kBody + "</message>",
        "<message type='chat' type='error' from='u1@z'>" + kBody + "</message>",
        "<message type='chat'from='u1@z'>" + kBody + "</message>",
        "<message type='chat' from='u1@z' xmlns=''>" + kBody + "</message>",
        "<message type='chat' from='u1@z' to='me@z&#10;'>" + kBody + "</message>",
        "<message type='chat' from='u1@z' to='a<b'>" + kBody + "</message>",
        "<message type='chat' from='u1@z' to='a\tb'>" + kBody + "</message>",
        "<message type='chat' from='u1@z' to=\"a'b\">" + kBody + "</message>",
        "<message type='chat' from='u1@z' to='a\"b'>" + kBody + "</message>",
        "<jabber:message type='chat' from='u1@z'>" + kBody + "</jabber:message>",
        "<message type='chat' xmlns:j='jabber:x:data' from='u1@z'>" + kBody + "</message>",
        "<message type='chat' from='u1@z'>" + kBody + "</messages>",
        "<message type='chat' from='u1@z'>" + kBody + "</message >",
        "<message type='chat' from='u1@z'>" + kBody,
        "<message type='chat' from='u1@z'><body>",
        "</message>",
        "<1message/>",
        Chat(kBody,
             "<x xmlns='jabber:x:data' type='result'><field var='sequence'><value>1</value>"
             "<value>2</value></field></x>"),
    };
    for (const std::string& text : cases)
        ExpectAsGloox(text, false);
}

// Texts made from the service's form by cutting, repeating and putting in its own pieces and
// pieces of XML: wherever the plain reader reads one, it reads what gloox reads.
TEST(ServerMessageTextTest, MadeTextsReadAsGlooxReadsThem) {
    // Three well-formed starting points: a message to the account, a room message with an
    // operator, and one sent by the account with other body attributes and a form holding only a
    // status.
    const std::vector<std::string> seeds{
        Chat(kBody),
        "<message type='groupchat' id='g' from='room@conference.z' to='me@z'><operator>u5@z</operator>" +
            kBody + kForm + "</message>",
        "<message type='chat' from='me@z/pc' to='u1@z'><body type='6' hasAt='true' notify='0'>a&amp;b</body>"
        "<x xmlns='jabber:x:data' type='result'><field var='status'><value>2</value></field></x></message>",
    };
    // Syntax is mixed with the names and values the reader looks for, so that changes also land in
    // places that matter and not only break the markup. Some pieces are left open, such as type='
    // without its closing quote, and the run of twenty nines is too large for a 64-bit integer.
    const std::vector<std::string> pieces{
        "<",
        ">",
        "/>",
        "</",
        "'",
        "\"",
        "=",
        " ",
        "&",
        "&lt;",
        "&amp;",
        "&#65;",
        "<!--",
        "]]>",
        "\t",
        "\n",
        "x",
        "é",
        "body",
        "x",
        "field",
        "value",
        "operator",
        "type='",
        "var='",
        "xmlns='",
        "chat",
        "error",
        "groupchat",
        "jabber:x:data",
        "result",
        "hasAt='true'",
        "6",
        "notify='",
        "date",
        "sequence",
        "status",
        "u1@z",
        "me@z",
        "<body>",
        "</body>",
        "<x>",
        "</x>",
        "<value>",
        "</value>",
        "<field var='sequence'>",
        "</field>",
        ":",
        "@",
        "/",
        "2026-12-14 10:00:00",
        "99999999999999999999",
    };
    // Counts the texts really compared. Without it, a plain reader that declined everything would
    // skip every comparison and the test would still pass. The bound at the end asks for more than
    // 2500 of the 50000, one in twenty.
    int plain = 0;
    CMadeTexts made(seeds, pieces, 20261217);
    for (int i = 0; i < 50000; ++i) {
        const std::string text = made.Next();
        // The plain reader goes first, and gloox is asked only about the texts it takes, as a
        // declined text leaves nothing to compare.
        const CServerMessage plainRead = ReadServerMessage(text, kOwn, Reader::kPlain);
        if (!plainRead.message)
            continue;
        ++plain;
        const CServerMessage glooxRead = ReadServerMessage(text, kOwn, Reader::kGloox);
        // An ASSERT, unlike the EXPECTs of the tables: the first difference ends the test and
        // prints the text that caused it.
        ASSERT_EQ(Describe(plainRead), Describe(glooxRead)) << text;
    }
    // the made texts reach the plain reader's every path, not only its refusals
    EXPECT_GT(plain, 2500);
}

}  // namespace
