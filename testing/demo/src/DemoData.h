// The demo's organisation: its accounts and its room.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "service/ScriptedService.h"
#include "testing/ScriptedMeetingService.h"

namespace vt::svc {
class GroupService;
}

namespace vt::test {
class DocService;
class TavloService;
}  // namespace vt::test

namespace demo {

class DemoFiles;

struct DemoUser {
    vt::svc::Account account;
    std::string name;  // shown in the start-up text
};

const std::vector<DemoUser>& Users();
// A guest account (member type "4"): its clicks open the phone binding first. Not in the
// organisation or the room.
const DemoUser& Guest();
// The SMS code the demo's services send for registration, password reset and phone binding.
inline constexpr char kDemoVerifyCode[] = "246810";
// The room every demo user is a member of, on the room service ("conference.z").
inline constexpr char kRoomJid[] = "demo-room@conference.z";

// The organisation both demo users belong to, and its department.
inline constexpr char kOrgId[] = "7001";
inline constexpr char kDeptId[] = "7101";
// The school where a child of the demo has its parents.
inline constexpr char kSchoolOrgId[] = "7002";
// The organisations to find in the join window: one taking applications, one joined with a code.
inline constexpr char kApplyOrgId[] = "7400";
inline constexpr char kCodeOrgId[] = "7500";
inline constexpr char kJoinOrgCode[] = "DEMOJOIN1";
// Between user id and password in the document service's user token (the client's default).
inline constexpr char kTokenSeparator[] = "##";

// Accounts, room and organisation into a service that has not started yet; with a file server
// (started), the organisation's logo is served there. Returns its organisation service (which also
// registers accounts and changes passwords).
std::shared_ptr<vt::svc::GroupService> Fill(vt::svc::ScriptedService& service, DemoFiles* files = nullptr);
// The conversation of the two accounts before the demo (DemoHistory.cpp): texts over six days,
// files the file server serves (it has started), a shared link, a colleague's card and an
// invitation to kRoomJid; each session list names its newest message, unread by the second user.
void FillHistory(vt::svc::ScriptedService& service, DemoFiles& files);
// How many messages it holds.
size_t SampleHistorySize();
// Moments of both accounts (text, pictures and a file served by the file server, a shared link),
// their comments, likes and replies, each account's moment messages and unread counts. The file
// server has started.
void FillMoments(vt::svc::ScriptedService& service, DemoFiles& files);
// A picture of the demo drawn by code: a BMP of width x height with colour bars and a label band.
std::string DemoPicture(int width, int height, int hue);
// A default avatar of the demo drawn by code: a BMP of size x size, a head and shoulders (one
// person) or three heads (a room) in white on a disc of the hue's colour.
std::string DemoAvatarPicture(int size, int hue, bool room);

// The organisation's room (a room of its department "研发部") beside kRoomJid.
inline constexpr char kOrgRoomJid[] = "og7101gp@conference.z";
// The rooms of the room service ("conference.z"): kRoomJid as a self-built group Alice owns, with
// Bob as a member, and the organisation's room with both; each with an avatar the file server
// serves (it has started).
void FillRooms(vt::svc::ScriptedService& service, DemoFiles& files);
// Whether the JID is one of the demo's rooms: their messages are numbered per room.
inline bool IsDemoRoom(const std::string& jid) { return jid == kRoomJid || jid == kOrgRoomJid; }

// The account services' answers: balances, goods, orders, orders to invoice, invoices and records.
void FillShop(vt::svc::ScriptedService& service);
// Each account's files and the organisation's into the document service.
void FillDocuments(vt::test::DocService& docs);
// The web service's phone binding ("-ms"): the code confirmed when it is kDemoVerifyCode, the bind
// answered with the number and kDemoLoginCode; each code sent is printed. Each bound number is handed
// to bound, which lets it sign in with that code.
inline constexpr char kDemoLoginCode[] = "demo-login-code";
// The people of the live classes beside the two accounts (DemoLiveClasses.cpp): the organisation
// service knows their profiles, so a room they are invited to names them.
struct DemoPerson {
    const char* node;
    const char* name;
};
inline constexpr DemoPerson kClassPeople[] = {{"1301", "陈小雨"}, {"1302", "林可"}, {"1303", "周老师"}};
// The demo's live-class school; its notices come from "<id>@schnotice.z".
inline constexpr char kDemoSchoolId[] = "8001";
// The live classes of the web service: the school (its logo served there), its piano class taught
// by Alice and its drawing class, each with members; leaving a class is granted. And the service's
// live-class pages at kClassPagesPath: "#/searchtavlo" finds the schools' classes by name,
// "#/editclass?classId=ID" shows a class, its school and its members with their roles.
inline constexpr char kClassPagesPath[] = "/Tavlo/pc/tavlonew/index.html";
void FillLiveClasses(vt::test::TavloService& web);
void FillWebService(vt::test::TavloService& web, std::function<void(const std::string& mobile)> bound);
// The meeting service's answers to the clients' meeting core, from the demo's meeting script
// (DemoMeetings.h): the records' sync answered with each account's records (a new anchor after
// them: nothing more), the script's meeting running since now.
void FillMeetings(vt::test::ScriptedMeetingService& meetings);
// Lets a number the guest bound sign in with kDemoLoginCode as the guest, whose profile then names
// the number and is no guest's any more (no member type "4").
void AddBoundNumber(vt::svc::ScriptedService& service, vt::svc::GroupService& groups,
                    const std::string& mobile);

}  // namespace demo
