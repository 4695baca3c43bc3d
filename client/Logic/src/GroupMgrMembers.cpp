// Member summaries and profiles: the own summary (kind 1), full profiles (kind 4) with their digest
// check, profile summaries (kind 26) and the profile search (kind 36).
#include <gloox/jid.h>

#include "Data/DataMgr.h"
#include "Logic/AccountValues.h"
#include "GroupMemberRows.h"
#include "GroupMgrTask.h"
#include "Logic/GroupPayload.h"

using namespace grouprows;

void CGroupMgr::GetMemberSummaryByJidAsync(const char* tag, const char* userName) {
    auto task = std::make_unique<Task>();
    task->a = tag ? tag : "";
    task->b = userName ? userName : "";
    Queue(&CGroupMgr::GetMemberSummaryByJidTask, std::move(task));
}

void CGroupMgr::GetMemberSummaryByJidTask(Task& t) {
    std::string user = t.b;
    if (user.empty() && m_core)
        user = gloox::JID(m_core->GetClientJid()).username();
    // member_profile keeps bare JIDs: look the user up by its own
    std::unique_ptr<stMemberInfo> stored(Store().Members().GetMemberProfileByJid(BareJidOf(user)));
    if (stored) {
        auto answer = std::make_unique<stTaggedMember>();
        answer->member = std::move(stored);
        answer->tag = t.a;
        PostPayloadMessage<MSG_MEMBER_SUMMARY_BY_ACCOUNT>(MainWnd(), std::move(answer));
    } else {
        Store().KeyValues().SetETagByParts(kExtGroup, 1, 0, std::string(), std::string());
    }
    auto* payload = new CGroup("org", "get-member-summary-jid", user.c_str(), 1, t.a);
    payload->SetCell("user-name", user);
    Send(payload, gloox::IQ::Get, nullptr);
}

void CGroupMgr::ParseMemberSummaryByJid(GroupIQ& iq) {
    const stItem* item = FirstRows(iq);
    if (!item)
        return;
    const stTableRow row = item->table->Row(0);
    auto info = std::make_shared<stMemberInfo>();
    ReadMemberInfo(row, *info);
    const bool stored = Store().Members().AddMemberInfo(*info);
    const std::string self = row.Get("profile-id");
    m_core->AccountValues().SetOwnProfile(self, row.Get("type") == "4");
    if (stored)
        Store().KeyValues().SetETagByParts(kExtGroup, 1, 0, self, item->etag);
    auto answer = std::make_unique<stTaggedMember>();
    answer->member = info;
    answer->tag = iq.payload->ser();
    PostPayloadMessage<MSG_MEMBER_SUMMARY_BY_ACCOUNT>(MainWnd(), std::move(answer));
}

std::unique_ptr<stDetailMembers> CGroupMgr::GetMemberByProfileId(const std::string& idOrJid, HWND hwnd) {
    if (idOrJid.empty())
        return nullptr;
    gloox::JID jid(idOrJid);
    const std::string user = jid.username().empty() ? idOrJid : jid.username();
    std::unique_ptr<stDetailMembers> member(Store().GetMemberInfo(user, "profileid"));
    if (member && member->member)
        return member;
    if (hwnd && IsWindow(hwnd))
        GetMemberProfileAsync(hwnd, "profileid", user);
    return nullptr;
}

void CGroupMgr::GetMemberProfileAsync(HWND hwnd, const std::string& keyKind, const std::string& value) {
    auto task = std::make_unique<Task>();
    task->hwnd = hwnd;
    task->a = keyKind;
    task->b = value;
    Queue(&CGroupMgr::GetMemberProfileTask, std::move(task));
}

void CGroupMgr::GetMemberProfileTask(Task& t) {
    const HWND asking = t.hwnd && IsWindow(t.hwnd) ? t.hwnd : nullptr;
    const bool own = t.b.empty();
    const std::string value = own ? m_core->AccountValues().OwnProfileId() : t.b;
    std::unique_ptr<stDetailMembers> stored(Store().GetMemberInfo(value, t.a));
    if (stored) {
        PostPayloadMessage<MSG_MEMBER_PROFILE>(asking ? asking : MainWnd(), std::move(stored), own ? 1 : 0);
    } else {
        for (int part = 0; part < 3; ++part)
            Store().KeyValues().SetETagByParts(kExtGroup, 4, part, value, std::string());
    }
    const bool byId = t.a == "profileid";
    auto* payload = new CGroup("org", byId ? "get-member-profile" : "get-member-mobile", value.c_str(), 4,
                               own ? "Login-Called" : "", value.c_str());
    payload->SetCell(byId ? "profile-id" : "mobile", value);
    Send(payload, gloox::IQ::Get, asking);
}

void CGroupMgr::ParseMemberProfile(GroupIQ& iq) {
    if (!IsIQLegal(iq))
        return;
    const CGroup& reply = *iq.payload;
    std::string profileId = reply.data();
    bool partial = false;
    std::unique_ptr<stDetailMembers> answer;
    const std::string ownUser = m_core ? gloox::JID(m_core->GetClientJid()).username() : std::string();
    std::string hashes[3] = {"-1", "-1", "-1"};
    // each part's tag is written only after its rows, in the same batch, and only when they all were
    std::string tags[3];
    bool written[3] = {false, false, false};
    std::vector<std::string> leftOrgs;
    {
        CDataMgr::CTransaction batch(Store());
        const stItem* profile = reply.Item(0);
        if (profile && profile->HasRows() && IsResultOk(profile->status)) {
            partial = partial || profile->status != "200";
            answer = std::make_unique<stDetailMembers>();
            auto detail = std::make_shared<stMemberDetailInfo>();
            ReadDetail(profile->table->Row(0), *detail);
            profileId = profile->table->Row(0).Get("profile-id");
            answer->member = detail;
            written[0] = Store().Members().AddOrUpdateMemberProfile(*detail);
            tags[0] = profile->etag;
        }
        const stItem* orgs = reply.Item(1);
        if (orgs) {
            hashes[1] = orgs->hash;
            if (orgs->table && IsResultOk(orgs->status)) {
                bool ok = true;
                if (orgs->status == "200")
                    ok = Store().Organization().DeleteMemberOrgsOfProfile(profileId);
                else
                    partial = true;
                if (!answer)
                    answer = std::make_unique<stDetailMembers>();
                for (size_t i = 0; i < orgs->table->RowCount(); ++i) {
                    const stTableRow row = orgs->table->Row(i);
                    auto membership = std::make_shared<stMemberOrg>();
                    ReadMemberOrg(row, *membership);
                    membership->modifyFlag = ModifyFlag(row, orgs->status);
                    profileId = row.Get("profile-id");
                    if (membership->modifyFlag == -1) {
                        ok = Store().Organization().DeleteMemberOrg(*membership) && ok;
                        if (profileId == ownUser) {
                            Store().Organization().DeleteOrganization(membership->orgid);
                            leftOrgs.push_back(row.Get("org-id"));
                        }
                    } else {
                        ok = Store().Organization().AddOrUpdateMemberOrg(*membership) && ok;
                    }
                    answer->memberOrgs.push_back(membership);
                }
                written[1] = ok;
                tags[1] = orgs->etag;
            }
        }
        const stItem* links = reply.Item(2);
        if (links) {
            hashes[2] = links->hash;
            if (links->HasRows() && IsResultOk(links->status)) {
                if (!answer)
                    answer = std::make_unique<stDetailMembers>();
                bool ok = true;
                if (links->status == "200")
                    ok = Store().Organization().DeleteMemberFromDept(profileId, false);
                else
                    partial = true;
                for (size_t i = 0; i < links->table->RowCount(); ++i) {
                    const stTableRow row = links->table->Row(i);
                    auto link = std::make_shared<stMemberDept>();
                    ReadMemberDept(row, *link, true);
                    link->modifyFlag = ModifyFlag(row, links->status);
                    ok = (link->modifyFlag == -1 ? Store().Organization().DeleteMemberDept(*link)
                                                 : Store().Organization().AddOrUpdateMemberDept(*link)) &&
                         ok;
                    answer->memberDepts.push_back(link);
                }
                written[2] = ok;
                tags[2] = links->etag;
            }
        }
        for (int part = 0; part < 3; ++part)
            if (written[part] && batch.AllWritten())
                Store().KeyValues().SetETagByParts(kExtGroup, 4, part, profileId, tags[part]);
        batch.Commit();
    }
    for (const std::string& org : leftOrgs)
        if (auto notify = Notify())
            notify->PostToMainWnd<MSG_MAINWND_MEMBER_PROFILE>(std::make_unique<std::string>(org));
    if (partial)
        answer = Store().GetMemberInfo(profileId, "profileid");
    HWND asked = nullptr;
    Reply<MSG_MEMBER_PROFILE>(iq.iqId, std::move(answer), reply.ser() == "Login-Called" ? 1 : 0, &asked);

    if (hashes[1] == "-1" && hashes[2] == "-1")
        return;
    std::set<int64_t> memberIds, linkIds;
    Store().Organization().GetMemberIdsOfProfile(profileId, memberIds, linkIds);
    bool again = false;
    if (hashes[1] != "-1" && hashes[1] != DigestOfIds(memberIds)) {
        Store().KeyValues().SetETagByParts(kExtGroup, 4, 1, profileId, std::string());
        again = true;
    }
    if (hashes[2] != "-1" && hashes[2] != DigestOfIds(linkIds)) {
        Store().KeyValues().SetETagByParts(kExtGroup, 4, 2, profileId, std::string());
        again = true;
    }
    if (again) {
        auto task = std::make_unique<Task>();
        task->hwnd = asked;
        task->a = "profileid";
        task->b = profileId;
        Queue(&CGroupMgr::GetMemberProfileTask, std::move(task));
    }
}

void CGroupMgr::GetMemberSummaryAsync(const std::string& profileId) {
    if (profileId.empty())
        return;
    {
        std::lock_guard lock(m_summaryMutex);
        const std::string self = m_core->AccountValues().OwnProfileId();
        if (self != m_askedFor) {
            m_askedFor = self;
            m_askedSummaries.clear();
        } else if (m_askedSummaries.count(profileId)) {
            return;
        }
        m_askedSummaries.insert(profileId);
    }
    auto task = std::make_unique<Task>();
    task->a = profileId;
    Queue(&CGroupMgr::GetMemberSummaryTask, std::move(task));
}

void CGroupMgr::ForgetAskedSummaries() {
    std::lock_guard lock(m_summaryMutex);
    m_askedSummaries.clear();
}

void CGroupMgr::GetMemberSummaryTask(Task& t) {
    auto* payload = new CGroup("profile", "get-profile-summary", t.a.c_str(), 26, std::string());
    payload->SetCell("profile-id", t.a);
    Send(payload, gloox::IQ::Get, nullptr);
}

void CGroupMgr::ParseProfileSummary(GroupIQ& iq) {
    const stItem* item = FirstRows(iq);
    if (!item)
        return;
    stMemberSummary summary;
    ReadSummary(item->table->Row(0), summary);
    stMemberInfo info(summary);
    Store().Members().AddMemberInfo(info);
    DownloadLogo(std::to_string(summary.profileid), summary.avatar, MSG_UPDATEAVATAR);
    if (auto notify = Notify())
        notify->PostCopiesToEnabledWnds<MSG_MEMBER_SUMMARY>(summary);
}

void CGroupMgr::GetProfile(const std::string& profileId, HWND hwnd) {
    if (profileId.empty())
        return;
    auto task = std::make_unique<Task>();
    task->hwnd = hwnd;
    task->a = profileId;
    Queue(&CGroupMgr::GetProfileTask, std::move(task));
}

void CGroupMgr::GetProfileTask(Task& t) {
    {
        std::lock_guard lock(m_veltiserMutex);
        // the stored flags in one read at the first request (a session list asks for each of its
        // people), the flags already known in memory kept
        if (!m_veltisersRead) {
            std::map<std::string, bool> stored;
            m_veltisersRead = Store().Organization().GetVeltiserFlags(stored);
            m_veltisers.merge(stored);
        }
        auto it = m_veltisers.find(t.a);
        if (it == m_veltisers.end())
            it = m_veltisers.emplace(t.a, !m_veltisersRead && Store().Organization().IsVeltiser(t.a)).first;
        if (it->second)
            return;
    }
    auto* payload = new CGroup("profile", "get-profile", t.a.c_str(), 2, std::string());
    payload->SetCell("profile-id", t.a);
    Send(payload, gloox::IQ::Get, t.hwnd);
}

void CGroupMgr::ParseGetProfile(GroupIQ& iq) {
    const stItem* item = FirstRows(iq);
    if (!item || item->table->Row(0).Get("profile-id").empty()) {
        if (m_core)
            m_core->TakeIqRequestor(iq.iqId);  // nothing to answer with
        return;
    }
    const stTableRow row = item->table->Row(0);
    const std::string id = row.Get("profile-id");
    const bool veltiser = row.Get("invalid") == "0";
    Store().Organization().SetIsVeltiser(id, veltiser);
    {
        std::lock_guard lock(m_veltiserMutex);
        m_veltisers[id] = veltiser;
    }
    auto summary = std::make_unique<stMemberSummary>();
    ReadSummary(row, *summary);
    // a stored member keeps its row: this answer lacks the columns the organisation sync writes
    std::unique_ptr<stDetailMembers> stored(Store().GetMemberInfo(id, "profileid"));
    if (!summary->name.empty() && !(stored && stored->member)) {
        stMemberInfo info(*summary);
        Store().Members().AddMemberInfo(info);
    }
    Reply<MSG_PROFILE_GOT>(iq.iqId, std::move(summary), veltiser ? 1 : 0);
}

void CGroupMgr::DownloadLogo(const std::string& owner, const std::string& url, UINT msg) {
    if (url.empty() || !m_core || !m_core->GetUserAvatarPath(url).empty())
        return;
    stAvatarRequest request;
    request.ownerKey = owner;
    request.avatarUrl = url;
    request.msg = msg;
    m_core->DownloadAvatar(request);
}

void CGroupMgr::SearchProfileAsync(HWND hwnd, const std::string& name, int page) {
    auto task = std::make_unique<Task>();
    task->hwnd = hwnd;
    task->a = name;
    task->b = std::to_string(page);
    Queue(&CGroupMgr::SearchProfileTask, std::move(task));
}

void CGroupMgr::SearchProfileTask(Task& t) {
    const int page = std::atoi(t.b.c_str());
    auto* payload = new CGroup("org", "search-profile", nullptr, 36, std::string());
    payload->SetCell("name", t.a);
    payload->SetCell("start-index", page <= 1 ? "0" : std::to_string(page * 10 - 15));
    payload->SetCell("page-size ", page <= 1 ? "5" : "10");
    Send(payload, gloox::IQ::Get, t.hwnd);
}

void CGroupMgr::ParseSearchProfile(GroupIQ& iq) {
    auto found = std::make_unique<std::vector<std::shared_ptr<stMemberSummary>>>();
    const stItem* item = IsIQLegal(iq) ? iq.payload->Item(0) : nullptr;
    if (item && item->HasRows() && IsResultOk(item->status)) {
        for (size_t i = 0; i < item->table->RowCount(); ++i) {
            auto member = std::make_shared<stMemberSummary>();
            ReadSummary(item->table->Row(i), *member);
            found->push_back(member);
        }
    }
    Reply<MSG_PROFILE_SEARCH_RESULT>(iq.iqId, std::move(found), 0);
}
