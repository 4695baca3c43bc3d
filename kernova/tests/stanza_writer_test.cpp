/*
 * Builds stanza objects the way a sender would, turns them into text with xmlOf and compares that
 * text exactly with stored XML. Order of children and attributes, empty elements and escaping are
 * therefore all part of what is checked. Three small helpers fill the objects that need several
 * setter calls or an optional argument, and a single table holds every case. A second test checks
 * the filter paths by which received elements are matched to these classes.
 */
#include <gtest/gtest.h>

#include "Packets/StanzaChangePhoneStatus.h"
#include "Packets/StanzaChangeStatus.h"
#include "Packets/StanzaCloseMeeting.h"
#include "Packets/StanzaCommand.h"
#include "Packets/StanzaCreateMeeting.h"
#include "Packets/StanzaDeleteMember.h"
#include "Packets/StanzaLiveAck.h"
#include "Packets/StanzaMeetListUpdate.h"
#include "Packets/StanzaMemberUpdate.h"
#include "Packets/StanzaModifyMeetingInfo.h"
#include "Packets/StanzaQueryMeetingInfo.h"
#include "Packets/StanzaQueryStatus.h"
#include "Packets/StanzaRequestDemonstrate.h"
#include "Packets/StanzaSetRole.h"
#include "Packets/StanzaSyncMeetingMember.h"
#include "Packets/StanzaSyncMeetingRecord.h"
#include "Packets/StanzaSystemConfig.h"
#include "Packets/StanzaTransparent.h"
#include "Packets/StanzaWhiteData.h"
#include "StanzaText.h"

namespace kernova_test {
namespace {

// Stops just before the action value, so each expected text goes on with the quoted word and the
// rest. It is a std::string so that adding a literal to it works. Rows whose element has no action
// spell out the whole text instead.
const std::string M = "<meeting xmlns='meeting.solvar' action=";

// The number beside each name selects the element that is written: 0 is jid, 1 conference-id, 2
// group-id, 3 phone and 4 meet-id. Other kinds are left out, as x with 9 shows. Entries come out
// in key order, not in the order given.
std::string transparent(const std::map<std::string, int>& tos, const std::map<std::string, int>& mute,
                        const std::map<std::string, int>& members,
                        const std::map<std::string, std::string>& params, int code, int strategy) {
    StanzaTransparent s(code, strategy);
    // The setters must all run before xmlOf, since the constructor takes only the code and the
    // strategy. The mute list is written inside tos and the member list inside params; when empty,
    // neither leaves an element behind.
    s.setTos(tos);
    s.setMute(mute);
    s.setMemberList(members);
    s.setParams(params);
    return xmlOf(s);
}

// A null params gives an item without children; otherwise each entry becomes a params element
// marked ptype='pub'. An empty value drops the value attribute altogether instead of writing it
// empty.
std::string command(const std::string& value, const std::map<std::string, std::string>* params) {
    return xmlOf(StanzaCommand(value, params));
}

// Without keys the writer asks for its five default names in a fixed order. Given keys are written
// in byte order whatever the order of the calls: $ sorts before a, and a before c, so $time comes
// first.
std::string systemConfig(std::initializer_list<const char*> keys) {
    StanzaSystemConfig s;
    for (const char* key : keys)
        s.addKey(key);
    return xmlOf(s);
}

// Holds finished text, not stanza objects, so every writer has already run when the table is
// complete and the first comparison starts.
struct Golden {
    const char* name;
    std::string xml;
    std::string expected;
};

// Several rows pin the flip of the role on the way out: set-role 1 is written as 0 and 0 as 1, and
// 3 is also written as 0. The phone status is flipped too: true gives p-m-status 0 and false gives
// 1. For change-status a role is written only in the rows with status 0, where true gives 0 and
// false gives 1.
TEST(StanzaWriterTest, EveryWriterWritesItsGoldenXml) {
    // Listed with b first, yet std::map walks its keys in order, so the expected texts have a
    // before b.
    const std::map<std::string, std::string> ab{{"b", "2"}, {"a", "1"}};
    // Empty input is not treated alike: query-status still writes an empty jids element,
    // delete-member leaves jids out, and an empty addition map becomes an escaped context element.
    // In the delete-member row 139 precedes a@z by key order, and g1 of kind 2 is dropped. For
    // data-wb, create omits an empty record id while delete writes it as an empty element. Lists
    // given as vectors keep their order, so b@z stays before a@z.
    const Golden cases[] = {
        {"base", xmlOf(StanzaMeeting()), "<meeting xmlns='meeting.solvar'/>"},
        {"create", xmlOf(StanzaCreateMeeting("Week <1>", 1, true, ab)),
         M + "'create'><appid/><meet-mode>1</meet-mode><is-regular>1</is-regular><meet-subject>Week &lt;1&gt;"
             "</meet-subject><addtion-info>&lt;context&gt;&lt;a&gt;1&lt;/a&gt;&lt;b&gt;2&lt;/b&gt;&lt;/"
             "context&gt;"
             "</addtion-info></meeting>"},
        {"create with server addition", xmlOf(StanzaCreateMeeting("S", 2, false, {}, "x")),
         M + "'create'><appid/><meet-mode>2</meet-mode><is-regular>0</is-regular><meet-subject>S</"
             "meet-subject>"
             "<server-addtion>x</server-addtion><addtion-info>&lt;context/&gt;</addtion-info></meeting>"},
        {"close", xmlOf(StanzaCloseMeeting("m1", 2)),
         M + "'close'><meet-id>m1</meet-id><reason>2</reason></meeting>"},
        {"query-status empty", xmlOf(StanzaQueryStatus(std::vector<std::string>{})),
         M + "'query-status'><jids/></meeting>"},
        {"query-status", xmlOf(StanzaQueryStatus(std::vector<std::string>{"b@z", "a@z"})),
         M + "'query-status'><jids><jid>b@z</jid><jid>a@z</jid></jids></meeting>"},
        {"set-role 1", xmlOf(StanzaSetRole("m", "j", 1)),
         M + "'set-role'><meet-id>m</meet-id><jid>j</jid><role>0</role></meeting>"},
        {"set-role 0", xmlOf(StanzaSetRole("m", "j", 0)),
         M + "'set-role'><meet-id>m</meet-id><jid>j</jid><role>1</role></meeting>"},
        {"set-role 3", xmlOf(StanzaSetRole("m", "j", 3)),
         M + "'set-role'><meet-id>m</meet-id><jid>j</jid><role>0</role></meeting>"},
        {"change-phone-status", xmlOf(StanzaChangePhoneStatus("m", "j", "139", true)),
         M + "'change-phone-status'><phone>139</phone><jid>j</jid><meet-id>m</meet-id><p-m-status>0</"
             "p-m-status>"
             "</meeting>"},
        {"change-phone-status clear", xmlOf(StanzaChangePhoneStatus("m", "j", "139", false)),
         M + "'change-phone-status'><phone>139</phone><jid>j</jid><meet-id>m</meet-id><p-m-status>1</"
             "p-m-status>"
             "</meeting>"},
        {"delete-member empty", xmlOf(StanzaDeleteMember("m", {})),
         M + "'delete-member'><meet-id>m</meet-id></meeting>"},
        {"delete-member", xmlOf(StanzaDeleteMember("m", {{"g1", 2}, {"a@z", 0}, {"139", 3}})),
         M + "'delete-member'><meet-id>m</meet-id><jids><phone>139</phone><jid>a@z</jid></jids></meeting>"},
        {"request-demonstrate",
         xmlOf(
             StanzaRequestDemonstrate(parseXml("<meeting><jid>j</jid><meet-id>m</meet-id></meeting>").get())),
         M + "'request-demonstrate'><meet-id>m</meet-id></meeting>"},
        {"memupdate written back",
         xmlOf(StanzaMemberUpdate(
             parseXml("<meeting action='memupdate'><meet-id>7</meet-id></meeting>").get())),
         "<meeting xmlns='meeting.solvar'/>"},
        {"meetlistupdate written back",
         xmlOf(StanzaMeetListUpdate(
             parseXml("<meeting action='meetlistupdate'><meet-id>7</meet-id></meeting>").get())),
         M + "'meetlistupdate'/>"},
        {"transparent", transparent({{"a", 0}, {"b", 3}}, {}, {}, {{"k", "v"}}, 201, 0),
         M + "'transparent'><tos><jid>a</jid><phone>b</phone></tos><params code='201'><k>v</k></params>"
             "<trans-strategy>0</trans-strategy></meeting>"},
        {"transparent with mute, members, every kind",
         transparent({{"c", 1}, {"g", 2}, {"m", 4}, {"x", 9}}, {{"q", 0}}, {{"p", 3}}, {}, 204, -1),
         M + "'transparent'><tos><conference-id>c</conference-id><group-id>g</group-id><meet-id>m</meet-id>"
             "<mute><jid>q</jid></mute></tos><params "
             "code='204'><member-list><phone>p</phone></member-list></params>"
             "<trans-strategy>-1</trans-strategy></meeting>"},
        {"change-status clear", xmlOf(StanzaChangeStatus("m1", 1, true)),
         M + "'change-status'><meet-id>m1</meet-id><p-m-status>1</p-m-status></meeting>"},
        {"change-status host", xmlOf(StanzaChangeStatus("m1", 0, true)),
         M + "'change-status'><meet-id>m1</meet-id><p-m-status>0</p-m-status><role>0</role></meeting>"},
        {"change-status member", xmlOf(StanzaChangeStatus("m1", 0, false)),
         M + "'change-status'><meet-id>m1</meet-id><p-m-status>0</p-m-status><role>1</role></meeting>"},
        {"data-wb create empty", xmlOf(StanzaWhiteData({}, {}, "")),
         M + "'data-wb' ser='create'><tos/><params/></meeting>"},
        {"data-wb create", xmlOf(StanzaWhiteData({{"jid", "a@z"}}, ab, "r1")),
         M + "'data-wb' "
             "ser='create'><tos><jid>a@z</jid></tos><wb-record-id>r1</wb-record-id><params><a>1</a><b>2</b>"
             "</params></meeting>"},
        {"data-wb delete", xmlOf(StanzaWhiteData("", "delete")),
         M + "'data-wb' ser='delete'><wb-record-id/></meeting>"},
        {"data-wb query", xmlOf(StanzaWhiteData("r1", "query")),
         M + "'data-wb' ser='query'><wb-record-id>r1</wb-record-id></meeting>"},
        {"data-wb other", xmlOf(StanzaWhiteData("r1", "list")), M + "'data-wb' ser='list'/>"},
        {"modify-meeting-info", xmlOf(StanzaModifyMeetingInfo("m", "", {}, "0")),
         M + "'modify-meeting-info'><item><meet-id>m</meet-id><modify-type>0</modify-type><meet-subject/>"
             "<addtion-info>&lt;context/&gt;</addtion-info></item></meeting>"},
        {"query-meeting-info", xmlOf(StanzaQueryMeetingInfo(std::vector<std::string>{"3", "1", "2"})),
         M + "'query-meeting-info'><item><meet-id>3</meet-id></item><item><meet-id>1</meet-id></item><item>"
             "<meet-id>2</meet-id></item></meeting>"},
        {"query-meeting-info empty", xmlOf(StanzaQueryMeetingInfo(std::vector<std::string>{})),
         M + "'query-meeting-info'/>"},
        {"syn records", xmlOf(StanzaSyncMeetingRecord()), M + "'syn' data-id='001'><lastAnchor/></meeting>"},
        {"syn members", xmlOf(StanzaSyncMeetingMember("123")),
         M + "'syn' data-id='002'><lastAnchor/><meet-id>123</meet-id></meeting>"},
        {"command ack", command("meeting-invite", nullptr),
         "<command xmlns='command.solvar' action='ack'><item name='command-name' "
         "value='meeting-invite'/></command>"},
        {"command ack without value", command("", nullptr),
         "<command xmlns='command.solvar' action='ack'><item name='command-name'/></command>"},
        {"command ack with parameters", command("v", &ab),
         "<command xmlns='command.solvar' action='ack'><item name='command-name' value='v'><params name='a' "
         "ptype='pub'>1</params><params name='b' ptype='pub'>2</params></item></command>"},
        {"live ack", xmlOf(StanzaLiveAck(200, "id1")),
         "<system xmlns='live.solvar' action='ack' status='200' id='id1'/>"},
        {"live", xmlOf(StanzaLive()), "<system xmlns='live.solvar'/>"},
        {"systemConfig $time", systemConfig({"$time"}),
         "<systemConfig xmlns='systemConfig.solvar' p='$time'/>"},
        {"systemConfig default keys", systemConfig({}),
         "<systemConfig xmlns='systemConfig.solvar' "
         "p='conferenceMaxMember,$time,atmax-count,webauthhosts,maxmeetingmember'/>"},
        {"systemConfig in byte order", systemConfig({"conferenceMaxMember", "atmax-count", "$time"}),
         "<systemConfig xmlns='systemConfig.solvar' p='$time,atmax-count,conferenceMaxMember'/>"},
    };
    // A non-fatal check, so one wrong writer does not hide the others; the name tells which row
    // failed.
    for (const Golden& c : cases)
        EXPECT_EQ(c.xml, c.expected) << c.name;
}

// The paths are anchored at iq and name both element and namespace. gloox uses such a path to
// decide which registered extension gets to read a received stanza, so a change here would stop
// elements from reaching newInstance.
TEST(StanzaWriterTest, FilterPathsNameTheElementAndNamespace) {
    EXPECT_EQ(StanzaMeeting().filterString(), "/iq/meeting[@xmlns='meeting.solvar']");
    EXPECT_EQ(StanzaCommand().filterString(), "/iq/command[@xmlns='command.solvar']");
    EXPECT_EQ(StanzaLive().filterString(), "/iq/system[@xmlns='live.solvar']");
    EXPECT_EQ(StanzaSystemConfig().filterString(), "/iq/systemConfig[@xmlns='systemConfig.solvar']");
    // Only a direct child in the namespace matches.
    auto iq = parseXml("<iq><meeting xmlns='other'/><x><meeting xmlns='meeting.solvar'/></x></iq>");
    // Each of the two meeting elements fails for one reason: the direct child has another
    // namespace, and the one with the right namespace sits a level too deep, inside x.
    EXPECT_TRUE(iq->findTagList(StanzaMeeting().filterString()).empty());
    iq = parseXml("<iq><meeting xmlns='meeting.solvar' action='memupdate'/></iq>");
    // The action takes no part in the match, so one StanzaMeeting filter lets in elements of every
    // action, and the class is chosen afterwards in newInstance.
    EXPECT_EQ(iq->findTagList(StanzaMeeting().filterString()).size(), 1u);
}

}  // namespace
}  // namespace kernova_test
