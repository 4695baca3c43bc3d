/*
 * Parses short XML texts into stanza objects and checks what their getters return. Meeting
 * elements go through read(), where a default StanzaMeeting looks at the element and makes the
 * extension, which is then cast to the class the test wants. Command, live, error and
 * configuration elements instead call newInstance on a default object of their own class. Outside
 * the class-picking test the parsed element is gone by the time the getters run, so the objects
 * must hold their own copies of what they read. Tests that compare time values set up a TempEnv
 * first, because the texts are taken as local time.
 */
#include <gtest/gtest.h>

#include "Packets/ErrorStanza.h"
#include "Packets/StanzaChangeStatus.h"
#include "Packets/StanzaCloseMeeting.h"
#include "Packets/StanzaCommand.h"
#include "Packets/StanzaCreateMeeting.h"
#include "Packets/StanzaHangUp.h"
#include "Packets/StanzaLive.h"
#include "Packets/StanzaMemberUpdate.h"
#include "Packets/StanzaModifyMeetingInfo.h"
#include "Packets/StanzaQueryMeetingInfo.h"
#include "Packets/StanzaQueryStatus.h"
#include "Packets/StanzaReplaceEnd.h"
#include "Packets/StanzaSyncMeetingMember.h"
#include "Packets/StanzaSyncMeetingRecord.h"
#include "Packets/StanzaSystemConfig.h"
#include "Packets/StanzaTransparent.h"
#include "Packets/StanzaWhiteData.h"
#include "StanzaText.h"
#include "Web/WebHelpers.h"
#include "testing/TempEnv.h"

namespace kernova_test {
namespace {

// The class the meeting prototype makes of a received element.
template <class T>
std::unique_ptr<T> read(const std::string& xml) {
    // The element lives only until read() returns, while the returned object lives on, so a class
    // that kept pointers into the element would break these tests.
    auto tag = parseXml(xml);
    std::unique_ptr<gloox::StanzaExtension> ext(StanzaMeeting().newInstance(tag.get()));
    // The cast gives null both when no extension was made and when it is of another class. Callers
    // use the result at once, so the action in their XML has to be one that picks T.
    T* typed = dynamic_cast<T*>(ext.get());
    // Ownership moves only after the cast has succeeded. On a mismatch ext still owns the object
    // and deletes it, and the caller gets an empty pointer; without the release, two owners would
    // delete the same object.
    if (typed)
        ext.release();
    return std::unique_ptr<T>(typed);
}

// Pins the mapping from action to class. The match is case-sensitive: memupdate gives
// StanzaMemberUpdate, but MemUpdate falls back to the base StanzaMeeting, which still keeps the
// word. The words syn and synAlert also need a data-id: 001 gives the record class and 002 the
// member class, while 003 or a missing id gives no extension at all rather than the base class.
TEST(StanzaReaderTest, TheActionWordPicksTheClass) {
    struct Case {
        const char* xml;
        const char* type;  // typeid name fragment, or "" for no extension
        // The value action() must return, which is not always the word in the XML: the classes for
        // create, set-role, request-demonstrate and query-status leave it empty. It is not
        // compared in rows that expect no extension.
        const char* action;
    };
    // The words delete-member and change-phone-status have classes for sending, yet a received
    // element with either word becomes a plain StanzaMeeting.
    const Case cases[] = {
        {"<meeting action='memupdate'/>", "StanzaMemberUpdate", "memupdate"},
        {"<meeting action='MemUpdate'/>", "StanzaMeeting", "MemUpdate"},
        {"<meeting/>", "StanzaMeeting", ""},
        {"<meeting action='syn' data-id='001'/>", "StanzaSyncMeetingRecord", "syn"},
        {"<meeting action='synAlert' data-id='002'/>", "StanzaSyncMeetingMember", "synAlert"},
        {"<meeting action='syn' data-id='003'/>", "", ""},
        {"<meeting action='syn'/>", "", ""},
        {"<meeting action='delete-member'/>", "StanzaMeeting", "delete-member"},
        {"<meeting action='change-phone-status'/>", "StanzaMeeting", "change-phone-status"},
        {"<meeting action='create'/>", "StanzaCreateMeeting", ""},
        {"<meeting action='close'/>", "StanzaCloseMeeting", "close"},
        {"<meeting action='hangup'/>", "StanzaHangUp", "hangup"},
        {"<meeting action='replace'/>", "StanzaReplaceEnd", "replace"},
        {"<meeting action='meetinfoupdate'/>", "StanzaMeetInfoUpdate", "meetinfoupdate"},
        {"<meeting action='meetlistupdate'/>", "StanzaMeetListUpdate", "meetlistupdate"},
        {"<meeting action='transparent'/>", "StanzaTransparent", "transparent"},
        {"<meeting action='change-status'/>", "StanzaChangeStatus", "change-status"},
        {"<meeting action='data-wb'/>", "StanzaWhiteData", "data-wb"},
        {"<meeting action='set-role'/>", "StanzaSetRole", ""},
        {"<meeting action='request-demonstrate'/>", "StanzaRequestDemonstrate", ""},
        {"<meeting action='query-status'/>", "StanzaQueryStatus", ""},
        {"<meeting action='modify-meeting-info'/>", "StanzaModifyMeetingInfo", "modify-meeting-info"},
        {"<meeting action='query-meeting-info'/>", "StanzaQueryMeetingInfo", "query-meeting-info"},
    };
    for (const Case& c : cases) {
        auto tag = parseXml(c.xml);
        // The StanzaMeeting used as factory is a temporary that dies at the end of this statement,
        // so the extension must not refer back to it.
        std::unique_ptr<gloox::StanzaExtension> ext(StanzaMeeting().newInstance(tag.get()));
        // An empty type string marks a row that expects null. The loop has to move on here, since
        // the checks below dereference ext.
        if (!*c.type) {
            EXPECT_EQ(ext, nullptr) << c.xml;
            continue;
        }
        // A fatal assertion, because typeid on a dereferenced null pointer would throw. It also
        // ends the whole test, so later rows do not run.
        ASSERT_NE(ext, nullptr) << c.xml;
        // The text from typeid depends on the compiler and may carry length prefixes or a
        // namespace, so the class name is searched for instead of compared whole.
        EXPECT_NE(std::string(typeid(*ext).name()).find(c.type), std::string::npos) << c.xml;
        if (std::string(c.type) == "StanzaMeeting") {
            // Looks for a second "Stanza" in the name, to rule out a more specific class. In a
            // mangled name such as 13StanzaMeeting the word starts at index 2, so a search from
            // index 5 skips it and finds no other.
            EXPECT_EQ(std::string(typeid(*ext).name()).find("Stanza", 5), std::string::npos) << c.xml;
        }
        EXPECT_EQ(static_cast<StanzaMeeting*>(ext.get())->action(), c.action) << c.xml;
        // Every class shares one extension type, so the type alone does not tell them apart; code
        // that receives one has to check the dynamic class, as read() does.
        EXPECT_EQ(ext->extensionType(), 1050);
    }
}

TEST(StanzaReaderTest, NoticesReadTheirFields) {
    auto hangup =
        read<StanzaHangUp>("<meeting action='hangup'><meet-id>m1</meet-id><phone>p1</phone></meeting>");
    EXPECT_EQ(hangup->meetId(), "m1");
    EXPECT_EQ(hangup->phone(), "p1");
    // A missing child leaves its field empty; it does not make the element unreadable.
    EXPECT_EQ(read<StanzaHangUp>("<meeting action='hangup'><meet-id>m1</meet-id></meeting>")->phone(), "");
    auto replace = read<StanzaReplaceEnd>(
        "<meeting action='replace'><resource>r</resource><meet-id>m</meet-id></meeting>");
    EXPECT_EQ(replace->resource(), "r");
    EXPECT_EQ(replace->meetId(), "m");
    // With a repeated child the last one wins: a is read first, then replaced by b.
    auto update = read<StanzaMemberUpdate>(
        "<meeting action='memupdate'><jid>x</jid><meet-id>a</meet-id><meet-id>b</meet-id></meeting>");
    EXPECT_EQ(update->meetId(), "b");
    auto close = read<StanzaCloseMeeting>(
        "<meeting action='close'><meet-id>m</meet-id><operator>o@z</operator></meeting>");
    EXPECT_EQ(close->meetId(), "m");
    EXPECT_EQ(close->operatorJid(), "o@z");
}

TEST(StanzaReaderTest, ACreateReplyReadsItsMeetingAndDefaults) {
    auto created = read<StanzaCreateMeeting>(
        "<meeting "
        "action='create'><meet-id>42</meet-id><public-url>http://u</public-url><meet-pswd>p</meet-pswd>"
        "<host-pswd>h</host-pswd><resource>pc</resource><phonecall enable='1'/></meeting>");
    // The sample has no meet-mode, so this is the default of 1.
    EXPECT_EQ(created->meetMode(), 1);
    EXPECT_EQ(created->meetId(), "42");
    EXPECT_EQ(created->publicUrl(), "http://u");
    EXPECT_EQ(created->meetPswd(), "p");
    EXPECT_EQ(created->hostPswd(), "h");
    EXPECT_EQ(created->resource(), "pc");
    EXPECT_TRUE(created->phoneEnabled());
    auto other = read<StanzaCreateMeeting>(
        "<meeting action='create'><meet-mode>x</meet-mode><phonecall enable='yes'/></meeting>");
    // A meet-mode that is present but not a number gives 0, not the default of 1. The phone flag
    // likewise needs enable='1'; the value yes leaves it off.
    EXPECT_EQ(other->meetMode(), 0);
    EXPECT_FALSE(other->phoneEnabled());
}

TEST(StanzaReaderTest, AQueryStatusReplyKeepsTheFirstItemOfAJidAndCollectsEveryRecord) {
    vt::test::TempEnv env;  // local time of the time texts
    // The first item spreads its records over two records elements, and both must end up in one
    // list, in document order. The second item repeats a@z with p-status 9 and has to be ignored,
    // so two statuses remain and a@z keeps 3.
    auto status = read<StanzaQueryStatus>(
        "<meeting action='query-status'><item><jid>a@z</jid><p-status>3</p-status>"
        "<records><confs-record><meet-id>1</meet-id><role>0</role><start-time>2026-01-02 "
        "03:04:05.000</start-time>"
        "</confs-record></records><records><confs-record><meet-id>2</meet-id><role>1</role><p-m-status>0"
        "</p-m-status></confs-record></records></item>"
        "<item><jid>a@z</jid><p-status>9</p-status></item><item><jid>b@z</jid></item><jids/></meeting>");
    ASSERT_EQ(status->statuses().size(), 2u);
    const auto& a = status->statuses().at("a@z");
    EXPECT_EQ(a.pStatus, 3);
    ASSERT_EQ(a.records.size(), 2u);
    EXPECT_EQ(a.records[0].idMeeting, "1");
    // Roles are flipped on reading: 0 in the XML becomes 1 here, and the 1 of the second record
    // becomes 0. The sync replies follow the same rule.
    EXPECT_EQ(a.records[0].role, 1);
    // The milliseconds in the XML are dropped, so 03:04:05.000 equals the time of 03:04:05.
    EXPECT_EQ(a.records[0].startTime, parseTimeText("2026-01-02 03:04:05"));
    // This record carries no status element, so 2 is the default.
    EXPECT_EQ(a.records[0].status, 2);
    EXPECT_EQ(a.records[1].role, 0);
    EXPECT_EQ(a.records[1].relevance, 0);
    EXPECT_EQ(status->statuses().at("b@z").pStatus, 0);
}

TEST(StanzaReaderTest, ATransparentMessageReadsCodeParametersAndMemberList) {
    // Two levels share the params element: plain children go into the parameter map, while
    // member-list is kept out of it and fills a map of its own. The repeated k ends as 2, the last
    // value.
    auto message = read<StanzaTransparent>(
        "<meeting action='transparent'><operator>o@z/pc</operator><tos><jid>t</jid></tos>"
        "<params "
        "code='205'><k>1</k><k>2</k><member-list><jid>x</jid><phone>y</phone><other>z</other><jid>x</jid>"
        "</member-list></params><trans-strategy>1</trans-strategy></meeting>");
    EXPECT_EQ(message->operatorJid(), "o@z/pc");
    EXPECT_EQ(message->code(), 205);
    EXPECT_EQ(message->params(), (std::map<std::string, std::string>{{"k", "2"}}));
    // The element name sets the kind: jid is stored as 0 and phone as 3. An unknown name such as
    // other is skipped, and the repeated x takes one entry.
    EXPECT_EQ(message->memberList(), (std::map<std::string, int>{{"x", 0}, {"y", 3}}));
    // The tos and trans-strategy elements are in the sample but are not read back, so the list
    // stays empty and the strategy stays 0 although the text says 1.
    EXPECT_TRUE(message->tos().empty());
    EXPECT_EQ(message->strategy(), 0);
    // A code that is not a number reads as 0, the same as when params is missing, so 0 cannot tell
    // the two apart.
    EXPECT_EQ(read<StanzaTransparent>("<meeting action='transparent'><params code='abc'/></meeting>")->code(),
              0);
    auto bare = read<StanzaTransparent>("<meeting action='transparent'/>");
    EXPECT_EQ(bare->code(), 0);
    EXPECT_TRUE(bare->params().empty());
}

TEST(StanzaReaderTest, ChangeStatusAndWhiteDataRepliesReadTheirFields) {
    struct Case {
        const char* inner;
        int pmStatus;
        bool roleFlag;
    };
    // pmStatus is 1 unless the element is there, and only its leading digits count, so 3abc gives
    // 3. roleFlag needs a role element whose value is not 1: both 0 and x set it, while a missing
    // role leaves it false.
    const Case cases[] = {
        {"", 1, false},
        {"<p-m-status>3abc</p-m-status>", 3, false},
        {"<role>x</role>", 1, true},
        {"<role>0</role>", 1, true},
        {"<role>1</role>", 1, false},
    };
    for (const Case& c : cases) {
        auto status = read<StanzaChangeStatus>(std::string("<meeting action='change-status'>") + c.inner +
                                               "</meeting>");
        EXPECT_EQ(status->pmStatus(), c.pmStatus) << c.inner;
        EXPECT_EQ(status->roleFlag(), c.roleFlag) << c.inner;
    }
    auto data = read<StanzaWhiteData>(
        "<meeting action='data-wb' ser='query'><wb-record-id>r</wb-record-id><tos><a>x</a></tos>"
        "<params><a>1</a><b>2</b><a>3</a></params></meeting>");
    EXPECT_EQ(data->ser(), "query");
    EXPECT_EQ(data->recordId(), "r");
    // The tos element is skipped on reading here too, while in params the second a replaces the
    // first, giving 3.
    EXPECT_TRUE(data->tos().empty());
    EXPECT_EQ(data->params(), (std::map<std::string, std::string>{{"a", "3"}, {"b", "2"}}));
}

TEST(StanzaReaderTest, MeetingInfoRepliesReadEachItemAfresh) {
    vt::test::TempEnv env;
    auto modified = read<StanzaModifyMeetingInfo>(
        "<meeting action='modify-meeting-info'><item code='0'><meet-id>42</meet-id></item></meeting>");
    EXPECT_EQ(modified->code(), "0");
    EXPECT_EQ(modified->meetId(), "42");
    // The addtion-info text is XML escaped inside XML. Parsing the reply turns it into a context
    // element as plain text, which has to be parsed a second time to give k=v.
    auto infos = read<StanzaQueryMeetingInfo>(
        "<meeting action='query-meeting-info'><item><meet-id>1</meet-id><public-url>http://a</public-url>"
        "<meet-pswd>p</meet-pswd><host-pswd>h</host-pswd><m-status>x</m-status><member-count>5</member-count>"
        "<jid>c@z</jid><end-time>2026-01-01 00:00:00.000</end-time>"
        "<addtion-info>&lt;context&gt;&lt;k&gt;v&lt;/k&gt;&lt;/context&gt;</addtion-info></item>"
        "<item><meet-id>2</meet-id><meet-subject>S</meet-subject><start-time>2026-01-01</start-time></item>"
        "</meeting>");
    ASSERT_EQ(infos->infos().size(), 2u);
    const CVT::MeetingInfo& first = infos->infos()[0];
    EXPECT_EQ(first.meetingURL, "http://a");
    EXPECT_EQ(first.password, "p");
    EXPECT_EQ(first.hostPassword, "h");
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.memberCount, 5);
    EXPECT_EQ(first.creator, "c@z");
    // The item does carry an end-time, but this reader leaves endTime at 0; start-time is read, as
    // the second item shows.
    EXPECT_EQ(first.endTime, 0);
    EXPECT_EQ(first.additionInfo, (std::map<std::string, std::string>{{"k", "v"}}));
    const CVT::MeetingInfo& second = infos->infos()[1];
    // Fields the second item lacks must be empty and not left over from the first, so each item
    // has to start from a fresh MeetingInfo.
    EXPECT_EQ(second.meetingURL, "");
    EXPECT_TRUE(second.additionInfo.empty());
    EXPECT_EQ(second.subject, "S");
    // A date without a time counts as midnight.
    EXPECT_EQ(second.startTime, parseTimeText("2026-01-01 00:00:00"));
}

TEST(StanzaReaderTest, SyncRepliesDecodeTheirEntriesWithoutTouchingTheDatabase) {
    vt::test::TempEnv env;
    auto records = read<StanzaSyncMeetingRecord>(
        "<meeting action='synAlert' data-id='001' syn-type='fullScale'><lastAnchor>A2</lastAnchor>"
        "<meet-list><meet-info flag='2'><meet-id>1</meet-id></meet-info><meet-info><meet-id>2</meet-id>"
        "<meet-subject>S</meet-subject><jid>c@z</jid><resource>pc</resource><member-count>4</member-count>"
        "<meet-tag>t</meet-tag><m-status>1</m-status><p-m-status>0</p-m-status><role>0</role>"
        "<end-time>2026-01-01 10:00:00.500</end-time></meet-info></meet-list><meet-info><meet-id>3</meet-id>"
        "</meet-info></meeting>");
    // Here synAlert goes with hasMore() being true; the member reply below uses syn and gives
    // false. The full-scale flag is set by this sample's syn-type and is false below, where the
    // attribute is missing.
    EXPECT_TRUE(records->hasMore());
    EXPECT_TRUE(records->isFullScale());
    EXPECT_EQ(records->newAnchor(), "A2");
    // Only meet-info elements inside meet-list count, so the one with id 3, placed after the list,
    // is left out.
    ASSERT_EQ(records->records()->size(), 2u);
    EXPECT_EQ((*records->records())[0].flag, "2");
    const CVT::MeetingRecord& r = (*records->records())[1];
    EXPECT_EQ(r.flag, "");
    EXPECT_EQ(r.subject, "S");
    EXPECT_EQ(r.creator, "c@z");
    EXPECT_EQ(r.memberCount, 4);
    EXPECT_EQ(r.tag, "t");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.relevance, 0);
    EXPECT_EQ(r.role, 1);
    // The half second is cut off, not rounded: 10:00:00.500 gives 10:00:00.
    EXPECT_EQ(r.endTime, parseTimeText("2026-01-01 10:00:00"));

    auto members = read<StanzaSyncMeetingMember>(
        "<meeting action='syn' data-id='002'><meet-id>9</meet-id><member-list><member-info "
        "flag='1'><jid>a@z</jid>"
        "<resource>pc</resource><role>0</role><p-m-status>1</p-m-status><phonecall enable='1'>139</phonecall>"
        "</member-info><member-info><jid>b@z</jid><role>1</role><phonecall enable='0'>138</phonecall>"
        "</member-info></member-list></meeting>");
    EXPECT_FALSE(members->hasMore());
    EXPECT_FALSE(members->isFullScale());
    EXPECT_EQ(members->meetId(), "9");
    ASSERT_EQ(members->members().size(), 2u);
    EXPECT_EQ(members->members()[0].flag, "1");
    EXPECT_EQ(members->members()[0].role, 1);
    EXPECT_EQ(members->members()[0].relevance, 1);
    // One phonecall element fills two fields: its text is the number and its enable attribute is
    // is_phone_entered.
    EXPECT_EQ(members->members()[0].phone, "139");
    EXPECT_EQ(members->members()[0].is_phone_entered, 1);
    EXPECT_EQ(members->members()[1].role, 0);
    EXPECT_EQ(members->members()[1].is_phone_entered, 0);
}

TEST(StanzaReaderTest, CommandLiveErrorAndConfigurationElementsReadTheirParts) {
    // The static_cast is unchecked and relies on newInstance returning its own class. The parsed
    // temporary lasts until the end of the full statement, long enough for newInstance to read it.
    std::unique_ptr<StanzaCommand> command(static_cast<StanzaCommand*>(StanzaCommand().newInstance(
        parseXml("<command xmlns='command.solvar' action='push'><item name='x' value='user-select'/>"
                 "<item value='meeting-invite'><params name='meeting_id'>7</params><other "
                 "name='password'>pw</other>"
                 "<params>free</params></item><other/></command>")
            .get())));
    EXPECT_EQ(command->action(), "push");
    // The trailing other element is not an item and is not counted.
    ASSERT_EQ(command->items().size(), 2u);
    EXPECT_EQ(command->items()[0].attributes,
              (std::map<std::string, std::string>{{"name", "x"}, {"value", "user-select"}}));
    // An item without a name attribute gets command-name as its name; the first item keeps its own
    // x.
    EXPECT_EQ(command->items()[1].attributes.at("name"), "command-name");
    // Parameters are keyed by their name attribute whatever the element is called, so other counts
    // as well, and a child without a name is stored under the empty key.
    EXPECT_EQ(command->items()[1].params,
              (std::map<std::string, std::string>{{"", "free"}, {"meeting_id", "7"}, {"password", "pw"}}));

    auto live = [](const char* xml) {
        return std::unique_ptr<StanzaLive>(
            static_cast<StanzaLive*>(StanzaLive().newInstance(parseXml(xml).get())));
    };
    auto notice = live(
        "<system><table code='001'><item name='liveId' value='L1'/><item name='liveType' value='2'/>"
        "</table></system>");
    EXPECT_EQ(notice->code(), "001");
    EXPECT_EQ(notice->liveId(), "L1");
    EXPECT_EQ(notice->liveType(), 2);
    auto bare = live("<system/>");
    EXPECT_EQ(bare->code(), "");
    // With no liveType item the type defaults to 1, whereas the unreadable abc below gives 0.
    EXPECT_EQ(bare->liveType(), 1);
    EXPECT_EQ(live("<system><table><item name='liveType' value='abc'/></table></system>")->liveType(), 0);

    std::unique_ptr<ErrorStanza> error(static_cast<ErrorStanza*>(
        ErrorStanza().newInstance(parseXml("<error code='0190204'><x/></error>").get())));
    // The code stays a string, as a number would lose its leading zero.
    EXPECT_EQ(error->code(), "0190204");
    EXPECT_EQ(error->desp(), "");
    EXPECT_EQ(error->tag(), nullptr);

    std::unique_ptr<StanzaSystemConfig> config(
        static_cast<StanzaSystemConfig*>(StanzaSystemConfig().newInstance(
            parseXml("<systemConfig><item name='$time' value=''>2026-12-15 10:00:00</item>"
                     "<x name='atmax-count' value='5'>ignored</x><y>no name</y></systemConfig>")
                .get())));
    // An empty value attribute falls back to the element text; a filled one wins over it, so
    // atmax-count is 5 and not ignored. The element name plays no part.
    EXPECT_EQ(config->getValue("$time"), "2026-12-15 10:00:00");
    EXPECT_EQ(config->getValue("atmax-count"), "5");
    EXPECT_EQ(config->getValue(""), "no name");
    // An unknown key gives an empty string, not an error.
    EXPECT_EQ(config->getValue("missing"), "");
}

}  // namespace
}  // namespace kernova_test
