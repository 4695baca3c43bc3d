#include "Rows.h"

#include <array>

#include "sql/Time.h"

namespace datarows {

std::string Text(const sql::Record* r, int column) {
    const sql::Value* v = r->getValue(column);
    return v ? v->asString() : std::string();
}

int64_t Int(const sql::Record* r, int column) {
    const sql::Value* v = r->getValue(column);
    return v ? v->asInteger() : 0;
}

// message

void WriteMessage(const CMessageStruct& msg, double sortKey, sql::Record& row) {
    row.setString(kMsgConversation, msg.conversation.bare());
    row.setString(kMsgFrom, msg.sender.bare());
    row.setString(kMsgTo, msg.recipient.bare());
    row.setString(kMsgStanzaId, msg.stanzaId);
    row.setInteger(kMsgSequence, msg.sequence);
    row.setDouble(kMsgLocalSequence, sortKey);
    row.setInteger(kMsgState, static_cast<int32_t>(msg.state));
    row.setInteger(kMsgType, static_cast<int32_t>(msg.msgType));
    row.setInteger(kMsgContentType, static_cast<int32_t>(msg.contentType));
    row.setString(kMsgContent, msg.content);
    row.setTime(kMsgDatetime, sql::time(static_cast<uint32_t>(msg.datetime)));
    row.setBool(kMsgHasAt, msg.hasAt);
    row.setString(kMsgSearchKey, msg.searchKey);
}

void ReadMessage(const sql::Record* row, CMessageStruct& msg) {
    msg.conversation = CJid(Text(row, kMsgConversation));
    msg.sender = CJid(Text(row, kMsgFrom));
    msg.recipient = CJid(Text(row, kMsgTo));
    msg.stanzaId = Text(row, kMsgStanzaId);
    msg.sequence = Int(row, kMsgSequence);
    msg.state = static_cast<MessageState>(Int(row, kMsgState));
    msg.msgType = static_cast<ConversationKind>(Int(row, kMsgType));
    msg.contentType = static_cast<ContentType>(Int(row, kMsgContentType));
    msg.content = Text(row, kMsgContent);
    msg.datetime = static_cast<int32_t>(static_cast<uint32_t>(Int(row, kMsgDatetime)));
    msg.hasAt = false;
}

std::unique_ptr<MessageList> ReadMessages(sql::Table& t,
                                          const std::function<bool(const CMessageStruct&)>& keep) {
    auto list = std::make_unique<MessageList>();
    for (int i = 0; i < t.recordCount(); ++i) {
        auto msg = std::make_shared<CMessageStruct>();
        ReadMessage(t.getRecord(i), *msg);
        if (!keep || keep(*msg))
            list->push_back(msg);
    }
    return list;
}

// session

void WriteSession(const CSessionStruct& session, sql::Record& row) {
    row.setString(kSesPeer, session.conversation.bare());
    row.setInteger(kSesLastMsgId, session.lastSequence);
    row.setString(kSesStanzaId, session.stanzaId);
    row.setString(kSesFrom, session.sender.bare());
    row.setString(kSesTo, session.recipient.bare());
    row.setString(kSesTitle, session.title);
    row.setInteger(kSesMsgStatus, static_cast<int32_t>(session.state));
    row.setInteger(kSesMsgType, static_cast<int32_t>(session.msgType));
    row.setInteger(kSesContentType, static_cast<int32_t>(session.contentType));
    row.setString(kSesContent, session.content);
    row.setTime(kSesTime, sql::time(static_cast<uint32_t>(session.time)));
    row.setInteger(kSesUnreadCount, session.unreadCount);
    // The first unread mention stays until the conversation is read.
    const sql::Value* at = row.getValue(kSesAtFromJid);
    if (!session.atSender.bare().empty() && (!at || at->asString().empty())) {
        row.setString(kSesAtFromJid, session.atSender.bare());
        row.setInteger(kSesAtMsgSeq, session.atSequence);
    }
    // A pinned conversation stays pinned.
    const sql::Value* weight = row.getValue(kSesWeight);
    if (!weight || weight->asInteger() == 0)
        row.setInteger(kSesWeight, session.weight);
}

void ReadSession(const sql::Record* row, CSessionStruct& s) {
    s.conversation = CJid(Text(row, kSesPeer));
    s.lastSequence = Int(row, kSesLastMsgId);
    s.stanzaId = Text(row, kSesStanzaId);
    s.sender = CJid(Text(row, kSesFrom));
    s.recipient = CJid(Text(row, kSesTo));
    s.state = static_cast<MessageState>(Int(row, kSesMsgStatus));
    s.msgType = static_cast<ConversationKind>(Int(row, kSesMsgType));
    s.contentType = static_cast<ContentType>(Int(row, kSesContentType));
    s.content = Text(row, kSesContent);
    s.title = Text(row, kSesTitle);
    s.time = static_cast<int32_t>(static_cast<uint32_t>(Int(row, kSesTime)));
    s.unreadCount = static_cast<int32_t>(Int(row, kSesUnreadCount));
    s.atSender = CJid(Text(row, kSesAtFromJid));
    const sql::Value* seq = row->getValue(kSesAtMsgSeq);
    s.atSequence = seq && !seq->isNull() ? seq->asInteger() : -1;
    s.draft = Text(row, kSesDraft);
    s.weight = static_cast<int32_t>(Int(row, kSesWeight));
}

// member_profile

namespace {

// Texts into the columns from the first on, and back.
template <class P>
void WriteTexts(const std::vector<P>& texts, int first, sql::Record& row) {
    for (size_t i = 0; i < texts.size(); ++i)
        row.setString(first + static_cast<int>(i), *texts[i]);
}

void ReadTexts(const sql::Record* row, int first, const std::vector<std::string*>& texts) {
    for (size_t i = 0; i < texts.size(); ++i)
        *texts[i] = Text(row, first + static_cast<int>(i));
}

// The columns 1 to 6 of a moment's comment and 1 to 4 of a service (const or not).
template <class T>
auto CommentTexts(T& c) {
    return std::vector{&c.commentId, &c.momentId, &c.parentCommentId, &c.commentJid, &c.toJid, &c.content};
}

template <class T>
auto ServiceTexts(T& s) {
    return std::vector{&s.serviceID, &s.serviceName, &s.forwardUrl, &s.iconUrl};
}

// The columns every member reader reads, and the ones every writer writes.
void ReadMemberBasics(const sql::Record* r, stMemberSummary& m) {
    m.profileid = Int(r, kProfileId);
    m.jid = Text(r, kJid);
    m.avatar = Text(r, kAvatar);
    m.name = Text(r, kName);
    m.gender = static_cast<int>(Int(r, kGender));
    m.mobile = Text(r, kMobile);
}

void WriteMemberBasics(const stMemberSummary& m, sql::Record& row) {
    row.setString(kJid, m.jid);
    row.setString(kAvatar, m.avatar);
    row.setString(kName, m.name);
    row.setInteger(kGender, m.gender);
    row.setString(kMobile, m.mobile);
    row.setString(kPhoneticize, m.phoneticize);
}

// The columns kType to kEduId of a member (const or not).
template <class T>
auto MemberKindTexts(T& m) {
    return std::vector{&m.type, &m.improved, &m.eduId};
}

}  // namespace

std::shared_ptr<stMemberInfo> MemberFromRow(const sql::Record* r) {
    auto m = std::make_shared<stMemberInfo>();
    ReadMemberBasics(r, *m);
    m->actived = Text(r, kActived);
    m->phoneticize = Text(r, kPhoneticize);
    ReadTexts(r, kType, MemberKindTexts(*m));
    return m;
}

std::shared_ptr<stMemberInfo> MemberByJidFromRow(const sql::Record* r) {
    auto m = std::make_shared<stMemberInfo>();
    ReadMemberBasics(r, *m);
    m->actived = Text(r, kActived);
    return m;
}

std::shared_ptr<stMemberDetailInfo> MemberDetailFromRow(const sql::Record* r) {
    auto m = std::make_shared<stMemberDetailInfo>();
    ReadMemberBasics(r, *m);
    m->email = Text(r, kEmail);
    m->birthday = Text(r, kBirthday);
    m->tel = Text(r, kTel);
    m->address = Text(r, kAddress);
    if (const sql::Value* actived = r->getValue(kActived); actived && !actived->isNull())
        m->actived = actived->asString();
    ReadTexts(r, kType, MemberKindTexts(*m));
    m->school = Text(r, kSchool);
    m->hometown = Text(r, kHometown);
    return m;
}

std::shared_ptr<stMemberSummary> MemberSummaryFromRow(const sql::Record* r) {
    auto m = std::make_shared<stMemberSummary>();
    ReadMemberBasics(r, *m);
    m->phoneticize = Text(r, kPhoneticize);
    m->userdata = Text(r, kUserdata);
    return m;
}

void WriteMemberInfo(const stMemberInfo& info, sql::Record& row) {
    WriteMemberBasics(info, row);
    row.setString(kActived, info.actived);
    WriteTexts(MemberKindTexts(info), kType, row);
    row.setString(kUserdata, info.userdata);
}

void WriteMemberProfile(const stMemberDetailInfo& info, sql::Record& r) {
    r.setInteger(kProfileId, info.profileid);
    WriteMemberBasics(info, r);
    r.setString(kEmail, info.email);
    r.setString(kBirthday, info.birthday);
    r.setString(kTel, info.tel);
    r.setString(kAddress, info.address);
    r.setString(kActived, info.actived);
    WriteTexts(MemberKindTexts(info), kType, r);
    r.setString(kSchool, info.school);
    r.setString(kHometown, info.hometown);
    r.setString(kUserdata, info.userdata);
}

void WriteFriendProfile(const stFriendInfo& info, bool fresh, sql::Record& row) {
    if (fresh) {
        row.setInteger(kProfileId, info.profileid);
        row.setString(kType, info.type);
    }
    WriteMemberBasics(info, row);
}

void ReadFriendProfile(const sql::Record* p, stFriendInfo& f) {
    f.profileid = Int(p, 0);
    f.avatar = Text(p, 1);
    f.name = Text(p, 2);
    f.gender = static_cast<int>(Int(p, 3));
    f.mobile = Text(p, 4);
    f.phoneticize = Text(p, 5);
    f.type = Text(p, 6);
}

// org_member_Org, org_member_department, org_dept, organization

namespace {

// The texts of a membership (const or not) in the order of their columns 4 to 22.
template <class T>
auto MemberOrgTexts(T& o) {
    return std::vector{&o.username,   &o.no,           &o.name,         &o.email,        &o.telnumber,
                       &o.callnumber, &o.answernumber, &o.calluserid,   &o.confuserid,   &o.enablecall,
                       &o.enableconf, &o.enablenotice, &o.joinstatus,   &o.jointype,     &o.confuserpwd,
                       &o.noticetel,  &o.identityname, &o.childrenname, &o.childrelation};
}

// The runs of texts of an organisation (const or not), at the columns of kOrgTextColumns.
constexpr int kOrgTextColumns[] = {2, 10, 16};
template <class T>
auto OrganizationTexts(T& org) {
    return std::array{
        std::vector{&org.name, &org.pyname, &org.pyjcname, &org.abbrname},
        std::vector{&org.webadress, &org.descrapton, &org.contact, &org.telnumber, &org.adress},
        std::vector{&org.reason, &org.nametemplate, &org.enablecall, &org.enableconf, &org.enablenotice,
                    &org.callorgid, &org.callorgpwd, &org.conforgid, &org.qrcode, &org.keycode,
                    &org.agreetype, &org.vname, &org.vcode, &org.vlicense, &org.auth}};
}

}  // namespace

std::shared_ptr<stMemberOrg> MemberOrgFromRow(const sql::Record* r) {
    auto o = std::make_shared<stMemberOrg>();
    o->memberid = Int(r, 1);
    o->orgid = Int(r, 2);
    o->profileid = Int(r, 3);
    ReadTexts(r, 4, MemberOrgTexts(*o));
    return o;
}

void WriteMemberOrg(const stMemberOrg& membership, sql::Record& r) {
    r.setInteger(1, membership.memberid);
    r.setInteger(2, membership.orgid);
    r.setInteger(3, membership.profileid);
    WriteTexts(MemberOrgTexts(membership), 4, r);
}

std::shared_ptr<stMemberDept> MemberDeptFromRow(const sql::Record* r) {
    auto d = std::make_shared<stMemberDept>();
    d->memberdeptid = Int(r, 1);
    d->orgid = Int(r, 2);
    d->memberid = Int(r, 3);
    d->profileid = Int(r, 4);
    d->deptid = Int(r, 5);
    d->dutyname = Text(r, 6);
    d->dutytype = Text(r, 7);
    d->weight = static_cast<int>(Int(r, 8));
    d->pathName = Text(r, 9);
    d->deptType = static_cast<int>(Int(r, kLinkDeptType));
    return d;
}

void WriteMemberDept(const stMemberDept& link, int deptType, sql::Record& r) {
    r.setInteger(1, link.memberdeptid);
    r.setInteger(2, link.orgid);
    r.setInteger(3, link.memberid);
    r.setInteger(4, link.profileid);
    r.setInteger(5, link.deptid);
    r.setString(6, link.dutyname);
    r.setString(7, link.dutytype);
    r.setInteger(8, link.weight);
    r.setString(9, link.pathName);
    r.setInteger(kLinkDeptType, deptType);
}

std::shared_ptr<stDepartment> DepartmentFromRow(const sql::Record* r) {
    auto d = std::make_shared<stDepartment>();
    d->deptid = Int(r, 1);
    d->orgid = Int(r, 2);
    d->parentid = Int(r, 3);
    d->deptname = Text(r, 4);
    d->typeName = Text(r, 5);
    d->weight = static_cast<int>(Int(r, 6));
    d->roottype = static_cast<int>(Int(r, kDeptRootType));
    d->nCount = static_cast<int>(Int(r, 8));
    return d;
}

void WriteDepartment(const stDepartment& dept, int rootType, sql::Record& r) {
    r.setInteger(1, dept.deptid);
    r.setInteger(2, dept.orgid);
    r.setInteger(3, dept.parentid);
    r.setString(4, dept.deptname);
    r.setString(5, dept.typeName);
    r.setInteger(6, dept.weight);
    r.setInteger(kDeptRootType, rootType);
    r.setInteger(8, dept.nCount);
}

std::unique_ptr<stOrganization> OrganizationFromRow(const sql::Record* r) {
    auto org = std::make_unique<stOrganization>();
    org->orgid = Int(r, 1);
    auto texts = OrganizationTexts(*org);
    for (size_t k = 0; k < texts.size(); ++k)
        ReadTexts(r, kOrgTextColumns[k], texts[k]);
    org->typeId = static_cast<int>(Int(r, 6));
    org->email = Text(r, 7);
    org->logo = Text(r, 8);
    org->scale = static_cast<int>(Int(r, 9));
    org->review = static_cast<int>(Int(r, 15));
    return org;
}

void WriteOrganization(const stOrganization& org, sql::Record& r) {
    r.setInteger(1, org.orgid);
    auto texts = OrganizationTexts(org);
    for (size_t k = 0; k < texts.size(); ++k)
        WriteTexts(texts[k], kOrgTextColumns[k], r);
    r.setInteger(6, org.typeId);
    r.setString(7, org.email);
    r.setString(8, org.logo);
    r.setInteger(9, org.scale);
    r.setInteger(15, org.review);
}

void ReadOrgSummary(const sql::Record* r, stOrgSummary& summary) {
    summary.name = Text(r, 0);
    summary.pyname = Text(r, 1);
    summary.typeId = static_cast<int>(Int(r, 2));
}

void WriteVeltiserFlag(const std::string& key, bool isVeltiser, sql::Record& r) {
    r.setString(1, key);
    r.setBool(2, isVeltiser);
}

bool VeltiserFlagFromRow(const sql::Record* r) {
    const sql::Value* v = r->getValue(2);
    return v && v->asBool();
}

// mucroom, mucroommember

void ReadRoom(const sql::Record* row, stMUCRoomInfo& room) {
    room.jid = Text(row, 1);
    room.name = Text(row, 2);
    room.type = static_cast<int>(Int(row, 3));
    room.subject = Text(row, 4);
    room.noticemode = static_cast<int>(Int(row, kRoomNoticeMode));
    room.membercount = static_cast<uint32_t>(Int(row, 7));
    room.avatar = Text(row, 8);
    room.orgid = Text(row, 9);
}

void WriteRoom(const stMUCRoomInfo& room, const std::string& spelling, sql::Record& r) {
    r.setString(1, room.jid);
    r.setString(2, room.name);
    r.setInteger(3, room.type);
    r.setString(4, room.subject);
    r.setInteger(kRoomNoticeMode, room.noticemode);
    r.setString(6, spelling);
    r.setInteger(7, room.membercount);
    r.setString(8, room.avatar);
    r.setString(9, room.orgid);
}

std::shared_ptr<stMUCRoomInfo> RoomSummaryFromRow(const sql::Record* r) {
    auto room = std::make_shared<stMUCRoomInfo>();
    room->jid = Text(r, 0);
    room->type = static_cast<int>(Int(r, 1));
    room->subject = Text(r, 2);
    room->avatar = Text(r, 3);
    return room;
}

std::shared_ptr<stMUCRoomMember> RoomMemberFromRow(const sql::Record* row) {
    auto m = std::make_shared<stMUCRoomMember>();
    m->jid = Text(row, 2);
    m->affiliation = static_cast<int>(Int(row, kRoomMemberAffiliation));
    return m;
}

void WriteRoomMember(const std::string& roomJid, const std::string& bareJid, int affiliation,
                     sql::Record& row) {
    row.setString(1, roomJid);
    row.setString(2, bareJid);
    row.setInteger(kRoomMemberAffiliation, affiliation);
}

// tavlo_school, tavlo_class, tavlo_member

namespace {

// The columns 1 to 9 of a school and of a class member (const or not).
template <class T>
auto SchoolTexts(T& s) {
    return std::vector{&s.id,       &s.profileid, &s.orgid,
                       &s.name,     &s.type,      &s.description,
                       &s.imageurl, &s.status,    &s.liveservicestatus};
}

// The columns 1 to 4 of a class.
template <class T>
auto ClassTexts(T& c) {
    return std::vector{&c.id, &c.profileid, &c.schoolid, &c.name};
}

template <class T>
auto TavloMemberTexts(T& m) {
    return std::vector{&m.id,   &m.profileid, &m.schoolid, &m.classid, &m.name,
                       &m.role, &m.hash,      &m.pyName,   &m.pyjcName};
}

}  // namespace

void WriteSchool(const stSchool& school, sql::Record& row) { WriteTexts(SchoolTexts(school), 1, row); }

void ReadSchool(const sql::Record* row, stSchool& school) { ReadTexts(row, 1, SchoolTexts(school)); }

void WriteClass(const stClass& c, sql::Record& row) {
    WriteTexts(ClassTexts(c), 1, row);
    row.setInteger(5, c.membercount);
    row.setString(6, c.hash);
}

void ReadClass(const sql::Record* row, stClass& c) {
    ReadTexts(row, 1, ClassTexts(c));
    c.membercount = static_cast<int>(Int(row, 5));
    c.hash = Text(row, 6);
}

void WriteTavloMember(const stTavloMember& member, sql::Record& row) {
    WriteTexts(TavloMemberTexts(member), 1, row);
}

void ReadTavloMember(const sql::Record* row, stTavloMember& member) {
    ReadTexts(row, 1, TavloMemberTexts(member));
}

// moments, momentComment, momentLike, moments_message

void WriteMoment(const stMoment& m, sql::Record& r) {
    r.setString(1, m.momentId);
    r.setString(2, m.publisherJid);
    r.setString(3, m.content);
    r.setInteger(kMomentCommentCount, m.commentCount);
    r.setInteger(kMomentLikeCount, m.likeCount);
    r.setTime(6, sql::time(m.createTime));
    r.setInteger(7, m.source == 1 ? 1 : 0);
    r.setInteger(kMomentMyLike, m.myLike);
    r.setString(9, m.transferId);
    r.setString(10, m.transferJid);
    r.setString(11, m.transferDetail);
    r.setString(12, m.searchKey);
}

void ReadMoment(const sql::Record* r, stMoment& m) {
    m.momentId = Text(r, 1);
    m.publisherJid = Text(r, 2);
    m.content = Text(r, 3);
    m.commentCount = static_cast<int32_t>(Int(r, kMomentCommentCount));
    m.likeCount = static_cast<int32_t>(Int(r, kMomentLikeCount));
    m.createTime = Int(r, 6);
    m.source = Int(r, 7) == 1 ? 1 : 0;
    m.myLike = static_cast<int32_t>(Int(r, kMomentMyLike));
    m.transferId = Text(r, 9);
    m.transferJid = Text(r, 10);
    m.transferDetail = Text(r, 11);
}

void WriteMomentComment(const stMomentComment& c, sql::Record& r) {
    WriteTexts(CommentTexts(c), 1, r);
    r.setTime(7, sql::time(c.createTime));
}

stMomentComment MomentCommentFromRow(const sql::Record* r) {
    stMomentComment c;
    ReadTexts(r, 1, CommentTexts(c));
    c.createTime = Int(r, 7);
    return c;
}

void WriteMomentLike(const std::string& momentId, const stMomentLikeEntry& like, sql::Record& r) {
    r.setString(1, momentId);
    r.setString(2, like.jid);
    r.setTime(3, sql::time(like.etag));
}

stMomentLikeEntry MomentLikeFromRow(const sql::Record* r) {
    stMomentLikeEntry e;
    e.op = 1;
    e.jid = Text(r, 2);
    e.etag = 0;
    return e;
}

void WriteMomentsMessage(const CMomentsMessage& n, sql::Record& r) {
    r.setString(1, n.momentId);
    r.setInteger(2, n.messageId);
    r.setInteger(3, n.nextId);
    r.setString(4, n.from.bare());
    r.setString(5, n.to.bare());
    r.setInteger(6, n.type);
    r.setString(7, n.pid);
    r.setString(8, n.id);
    r.setString(9, n.detail);
    r.setTime(10, sql::time(n.time));
    r.setString(11, n.publicJid.bare());
    r.setString(12, n.content);
    r.setInteger(kMomentsMessageFlag, n.flag);
}

void ReadMomentsMessage(const sql::Record* r, CMomentsMessage& n) {
    n.momentId = Text(r, 1);
    n.messageId = Int(r, 2);
    n.nextId = Int(r, 3);
    n.from = CJid(Text(r, 4));
    n.to = CJid(Text(r, 5));
    n.type = static_cast<int32_t>(Int(r, 6));
    n.pid = Text(r, 7);
    n.id = Text(r, 8);
    n.detail = Text(r, 9);
    n.time = Int(r, 10);
    n.publicJid = CJid(Text(r, 11));
    n.content = Text(r, 12);
    n.flag = static_cast<int32_t>(Int(r, kMomentsMessageFlag));
}

// reliablenotice, noticereciever

std::shared_ptr<stReliableNotice> NoticeFromRow(const sql::Record* r) {
    auto n = std::make_shared<stReliableNotice>();
    n->id = Text(r, 1);
    n->from = Text(r, 2);
    n->sequence = Int(r, kNoticeSequence);
    n->datetime = static_cast<int32_t>(Int(r, 4));
    n->subject = Text(r, 5);
    n->details = Text(r, 6);
    n->state = static_cast<int32_t>(Int(r, kNoticeState));
    n->recvtime = static_cast<int32_t>(Int(r, 8));
    n->orgid = Text(r, 9);
    return n;
}

void WriteNotice(const stReliableNotice& notice, sql::Record& r) {
    r.setString(1, notice.id);
    r.setString(2, notice.from);
    r.setTime(kNoticeSequence, sql::time(notice.sequence));
    r.setTime(4, sql::time(static_cast<uint32_t>(notice.datetime)));
    r.setString(5, notice.subject);
    r.setString(6, notice.details);
    r.setInteger(kNoticeState, notice.state);
    r.setTime(8, sql::time(static_cast<uint32_t>(notice.recvtime)));
    r.setString(9, notice.orgid);
}

void WriteNoticeReceiver(const std::string& noticeId, const std::string& orgId, const std::string& receiver,
                         int state, sql::Record& r) {
    r.setString(1, noticeId);
    r.setString(2, orgId);
    r.setString(kReceiverId, receiver);
    r.setInteger(4, 1);
    r.setInteger(kReceiverState, state);
}

// phoneContact, presence

std::shared_ptr<stPhoneContactStruct> PhoneContactFromRow(const sql::Record* r) {
    auto c = std::make_shared<stPhoneContactStruct>();
    c->luid = Text(r, 1);
    c->primaryProfileID = Text(r, kContactProfileId);
    c->name = Text(r, 3);
    c->detailInfo = Text(r, 4);
    c->phoneticize = Text(r, 5);
    return c;
}

std::shared_ptr<stPhoneContactStruct> PhoneContactSummaryFromRow(const sql::Record* r) {
    auto c = std::make_shared<stPhoneContactStruct>();
    c->luid = Text(r, 0);
    c->name = Text(r, 1);
    c->primaryProfileID = Text(r, 2);
    c->detailInfo = Text(r, 3);
    return c;
}

void WritePhoneContact(const stPhoneContactStruct& contact, sql::Record& r) {
    r.setString(1, contact.luid);
    r.setString(kContactProfileId, contact.primaryProfileID);
    r.setString(3, contact.name);
    r.setString(4, contact.detailInfo);
    r.setString(5, contact.phoneticize);
    r.setString(6, contact.PYJC);
}

stStoredPresence PresenceFromRow(const sql::Record* r) {
    stStoredPresence p;
    p.jid = Text(r, 1);
    int64_t type = Int(r, 2);
    p.presence = type < 0 || type > kPresenceInvalid ? kPresenceInvalid : static_cast<int>(type);
    p.time = Int(r, 3);
    return p;
}

void WritePresence(const stDBPresence& presence, sql::Record& r) {
    r.setString(1, presence.jid);
    r.setInteger(2, presence.presence);
    r.setTime(3, sql::time(static_cast<uint32_t>(presence.time)));
}

// service_icon, service_info, service_ad, service_ad_pic

std::string IconLocalPathFromRow(const sql::Record* r) {
    const sql::Value* v = r->getValue("localUrl");
    return v ? v->asString() : std::string();
}

void SetIconLocalPath(sql::Record& r, const std::string& localPath) {
    if (sql::Value* v = r.getValue("localUrl"))
        v->setString(localPath);
}

std::shared_ptr<stServiceInfo> ServiceFromRow(const sql::Record* r) {
    auto s = std::make_shared<stServiceInfo>();
    ReadTexts(r, 1, ServiceTexts(*s));
    s->sortIndex = Int(r, 5);
    s->remark = Text(r, 6);
    return s;
}

void WriteService(const stServiceInfo& info, sql::Record& r) {
    WriteTexts(ServiceTexts(info), 1, r);
    r.setInteger(5, info.sortIndex);
    r.setString(6, info.remark);
}

void WriteAd(const std::string& location, int interval, sql::Record& r) {
    r.setString(1, location);
    r.setInteger(kAdInterval, interval);
}

std::shared_ptr<stAdPicInfo> AdPicFromRow(const sql::Record* r, const std::string& location) {
    auto pic = std::make_shared<stAdPicInfo>();
    pic->adPicId = Text(r, 1);
    pic->adUrl = Text(r, 2);
    pic->forwardUrl = Text(r, 3);
    pic->sortIndex = Int(r, 4);
    pic->location = location;
    return pic;
}

void WriteAdPic(const stAdPicInfo& pic, sql::Record& r) {
    r.setString(1, pic.adPicId);
    r.setString(2, pic.adUrl);
    r.setString(3, pic.forwardUrl);
    r.setInteger(4, pic.sortIndex);
    r.setString(5, pic.location);
}

// defaultavatar

std::shared_ptr<stDefaultAvatar> DefaultAvatarFromRow(const sql::Record* r, int keeper) {
    auto avatar = std::make_shared<stDefaultAvatar>();
    avatar->url = Text(r, 1);
    avatar->localPath = Text(r, kAvatarLocalPath);
    avatar->keeper = keeper;
    return avatar;
}

void WriteDefaultAvatar(const stDefaultAvatar& avatar, sql::Record& r) {
    r.setString(1, avatar.url);
    r.setString(kAvatarLocalPath, avatar.localPath);
    r.setInteger(3, avatar.keeper);
}

void WriteKeyValue(const std::string& key, const std::string& value, sql::Record& r) {
    r.setString(kKey, key);
    r.setString(kValue, value);
}

}  // namespace datarows
