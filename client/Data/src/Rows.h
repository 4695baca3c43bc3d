// The one set of row readers and writers of the stores: each table's columns in one place, read
// into records and written from them. A reader named for a column subset reads just those columns
// (the queries that select fewer columns, the operations that return fewer fields).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Records/AvatarRecords.h"
#include "Records/ContactRecords.h"
#include "Records/LiveClassRecords.h"
#include "Records/MemberRecords.h"
#include "Records/MessageStruct.h"
#include "Records/MomentRecords.h"
#include "Records/MomentsMessage.h"
#include "Records/ReliableNotice.h"
#include "Records/RoomRecords.h"
#include "Records/ServiceRecords.h"
#include "Records/SessionStruct.h"
#include "sql/Record.h"
#include "sql/Table.h"

namespace datarows {

// The text or integer of a column; "" or 0 when the row lacks it.
std::string Text(const sql::Record* r, int column);
int64_t Int(const sql::Record* r, int column);

// message
enum {
    kMsgConversation = 1,
    kMsgFrom,
    kMsgTo,
    kMsgStanzaId,
    kMsgSequence,
    kMsgLocalSequence,
    kMsgState,
    kMsgType,
    kMsgContentType,
    kMsgContent,
    kMsgDatetime,
    kMsgHasAt,
    kMsgFailedCode,
    kMsgSearchKey,
};
void WriteMessage(const CMessageStruct& msg, double sortKey, sql::Record& row);
void ReadMessage(const sql::Record* row, CMessageStruct& msg);
// The messages of the table's rows, in their order, that keep(message) is true of (every one by default).
std::unique_ptr<MessageList> ReadMessages(sql::Table& t,
                                          const std::function<bool(const CMessageStruct&)>& keep = {});

// session
enum {
    kSesPeer = 1,
    kSesLastMsgId,
    kSesStanzaId,
    kSesFrom,
    kSesTo,
    kSesTitle,
    kSesMsgStatus,
    kSesMsgType,
    kSesContentType,
    kSesContent,
    kSesTime,
    kSesUnreadCount,
    kSesAtFromJid,
    kSesAtMsgSeq,
    kSesDraft,
    kSesDraftTime,
    kSesWeight,
};
// Keeps a stored first unread mention and a stored pin; the draft is not written.
void WriteSession(const CSessionStruct& session, sql::Record& row);
void ReadSession(const sql::Record* row, CSessionStruct& session);

// member_profile
enum {
    kProfileId = 1,
    kJid,
    kAvatar,
    kName,
    kGender,
    kEmail,
    kMobile,
    kBirthday,
    kTel,
    kAddress,
    kActived,
    kPhoneticize,
    kType,
    kImproved,
    kEduId,
    kSchool,
    kHometown,
    kUserdata,
};
// A member summary with its status texts.
std::shared_ptr<stMemberInfo> MemberFromRow(const sql::Record* r);
// What the lookup by JID returns: the summary without spelling and type, and the activation.
std::shared_ptr<stMemberInfo> MemberByJidFromRow(const sql::Record* r);
// A member's details (the activation only when stored).
std::shared_ptr<stMemberDetailInfo> MemberDetailFromRow(const sql::Record* r);
// What the member searches return.
std::shared_ptr<stMemberSummary> MemberSummaryFromRow(const sql::Record* r);
// The columns the organisation service writes for a member; the profile id is the caller's.
void WriteMemberInfo(const stMemberInfo& info, sql::Record& row);
void WriteMemberProfile(const stMemberDetailInfo& info, sql::Record& row);
// The columns a friend's summary writes; a fresh row also takes the profile id and the type.
void WriteFriendProfile(const stFriendInfo& info, bool fresh, sql::Record& row);
// friends: a friend's JID.
enum { kFriendJid = 1 };
// "select profileid,avatar,name,gender,mobile,phoneticize,type": into the friend.
void ReadFriendProfile(const sql::Record* r, stFriendInfo& info);

// org_member_Org, org_member_department, org_dept, organization
std::shared_ptr<stMemberOrg> MemberOrgFromRow(const sql::Record* r);
void WriteMemberOrg(const stMemberOrg& membership, sql::Record& row);
enum { kLinkDeptType = 10 };
std::shared_ptr<stMemberDept> MemberDeptFromRow(const sql::Record* r);
void WriteMemberDept(const stMemberDept& link, int deptType, sql::Record& row);
enum { kDeptRootType = 7 };
std::shared_ptr<stDepartment> DepartmentFromRow(const sql::Record* r);
void WriteDepartment(const stDepartment& dept, int rootType, sql::Record& row);
std::unique_ptr<stOrganization> OrganizationFromRow(const sql::Record* r);
void WriteOrganization(const stOrganization& org, sql::Record& row);
// "select name,pyname,typeid".
void ReadOrgSummary(const sql::Record* r, stOrgSummary& summary);
// org_isVeltiser: the flag of a profile id text.
void WriteVeltiserFlag(const std::string& key, bool isVeltiser, sql::Record& r);
bool VeltiserFlagFromRow(const sql::Record* r);

// mucroom, mucroommember
enum { kRoomNoticeMode = 5, kRoomMemberAffiliation = 4 };
void ReadRoom(const sql::Record* row, stMUCRoomInfo& room);
void WriteRoom(const stMUCRoomInfo& room, const std::string& spelling, sql::Record& row);
// "select jid,type,subject,avatar": what the room search returns.
std::shared_ptr<stMUCRoomInfo> RoomSummaryFromRow(const sql::Record* r);
std::shared_ptr<stMUCRoomMember> RoomMemberFromRow(const sql::Record* r);
void WriteRoomMember(const std::string& roomJid, const std::string& bareJid, int affiliation,
                     sql::Record& row);

// tavlo_school, tavlo_class, tavlo_member
void WriteSchool(const stSchool& school, sql::Record& row);
void ReadSchool(const sql::Record* row, stSchool& school);
void WriteClass(const stClass& cls, sql::Record& row);
void ReadClass(const sql::Record* row, stClass& cls);
void WriteTavloMember(const stTavloMember& member, sql::Record& row);
void ReadTavloMember(const sql::Record* row, stTavloMember& member);

// moments, momentComment, momentLike, moments_message
enum { kMomentCommentCount = 4, kMomentLikeCount = 5, kMomentMyLike = 8, kMomentsMessageFlag = 13 };
void WriteMoment(const stMoment& m, sql::Record& r);
void ReadMoment(const sql::Record* r, stMoment& m);
void WriteMomentComment(const stMomentComment& c, sql::Record& r);
stMomentComment MomentCommentFromRow(const sql::Record* r);
void WriteMomentLike(const std::string& momentId, const stMomentLikeEntry& like, sql::Record& r);
// A stored like: its JID, taken, without a time.
stMomentLikeEntry MomentLikeFromRow(const sql::Record* r);
void WriteMomentsMessage(const CMomentsMessage& n, sql::Record& r);
void ReadMomentsMessage(const sql::Record* r, CMomentsMessage& n);

// reliablenotice, noticereciever
enum { kNoticeSequence = 3, kNoticeState = 7, kReceiverId = 3, kReceiverState = 5 };
std::shared_ptr<stReliableNotice> NoticeFromRow(const sql::Record* r);
void WriteNotice(const stReliableNotice& notice, sql::Record& r);
void WriteNoticeReceiver(const std::string& noticeId, const std::string& orgId, const std::string& receiver,
                         int state, sql::Record& r);

// phoneContact, presence
enum { kContactProfileId = 2 };
std::shared_ptr<stPhoneContactStruct> PhoneContactFromRow(const sql::Record* r);
// "select luid,name,primaryProfileID,detailInfo": what the contact search returns.
std::shared_ptr<stPhoneContactStruct> PhoneContactSummaryFromRow(const sql::Record* r);
void WritePhoneContact(const stPhoneContactStruct& contact, sql::Record& r);
stStoredPresence PresenceFromRow(const sql::Record* r);
void WritePresence(const stDBPresence& presence, sql::Record& r);

// service_icon, service_info, service_ad, service_ad_pic
// An icon's local file, by the column's name.
std::string IconLocalPathFromRow(const sql::Record* r);
void SetIconLocalPath(sql::Record& r, const std::string& localPath);
std::shared_ptr<stServiceInfo> ServiceFromRow(const sql::Record* r);
void WriteService(const stServiceInfo& info, sql::Record& r);
enum { kAdInterval = 2 };
void WriteAd(const std::string& location, int interval, sql::Record& r);
std::shared_ptr<stAdPicInfo> AdPicFromRow(const sql::Record* r, const std::string& location);
void WriteAdPic(const stAdPicInfo& pic, sql::Record& r);

// defaultavatar
enum { kAvatarLocalPath = 2 };
std::shared_ptr<stDefaultAvatar> DefaultAvatarFromRow(const sql::Record* r, int keeper);
void WriteDefaultAvatar(const stDefaultAvatar& avatar, sql::Record& r);

// The key-value tables (etag, urllocalpath, updateTime, service_icon): key in column 1, value in 2.
enum { kKey = 1, kValue = 2 };
void WriteKeyValue(const std::string& key, const std::string& value, sql::Record& r);

}  // namespace datarows
