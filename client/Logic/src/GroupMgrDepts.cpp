// The department tree: the top-level departments (kind 29) and one department with its children,
// members, memberships and links (kind 43), each answered from the store first and then synced
// with entity tags per part and the service's digests of the stored id sets.
#include "Data/DataMgr.h"
#include "Logic/AccountValues.h"
#include "GroupMemberRows.h"
#include "GroupMgrTask.h"
#include "Logic/GroupPayload.h"

using namespace grouprows;

namespace {

constexpr int kDeptParts = 5;

}  // namespace

void CGroupMgr::GetDeptRootAsync(HWND hwnd) {
    auto task = std::make_unique<Task>();
    task->hwnd = hwnd;
    Queue(&CGroupMgr::GetDeptRootTask, std::move(task));
}

void CGroupMgr::GetDeptRootTask(Task& t) {
    const bool asking = t.hwnd && IsWindow(t.hwnd);
    const HWND target = asking ? t.hwnd : MainWnd();
    if (!m_servedRootWnds.count(target)) {
        std::unique_ptr<std::vector<std::shared_ptr<stDepartment>>> roots(
            Store().Organization().GetRootDepartments());
        if (roots) {
            PostPayloadMessage<MSG_DEPT_TREE>(target, std::move(roots), 0);
            m_servedRootWnds.insert(target);
        }
    }
    const std::string self = m_core->AccountValues().OwnProfileId();
    const bool reset = m_bDeptRootReset.exchange(false);
    auto* payload = new CGroup("org", "get-dept-root", self.c_str(), 29, reset ? "301" : "");
    payload->SetCell("profile-id", self);
    Send(payload, gloox::IQ::Get, asking ? t.hwnd : nullptr);
}

void CGroupMgr::ParseDeptRoot(GroupIQ& iq) {
    if (!IsIQLegal(iq))
        return;
    const stItem* item = iq.payload->Item(0);
    if (item->status == "301") {
        Store().Organization().ClearDepartments();
        Store().KeyValues().SetETagByParts(kExtGroup, 29, 0, std::string(), std::string());
        const HWND hwnd = m_core ? m_core->TakeIqRequestor(iq.iqId) : nullptr;
        m_bDeptRootReset = true;
        GetDeptRootAsync(hwnd);
        return;
    }
    if (!item->HasRows() || !IsResultOk(item->status))
        return;
    const bool answersReset = iq.payload->ser() == "301";
    auto list = std::make_unique<std::vector<std::shared_ptr<stDepartment>>>();
    std::vector<std::string> fullFetch;
    {
        // the tag goes with its rows: in the same batch, and only when every row was written
        std::unique_ptr<CDataMgr::CTransaction> batch;
        if (item->table->RowCount() > 10)
            batch = std::make_unique<CDataMgr::CTransaction>(Store());
        bool ok = true;
        for (size_t i = 0; i < item->table->RowCount(); ++i) {
            const stTableRow row = item->table->Row(i);
            auto dept = std::make_shared<stDepartment>();
            ReadDepartment(row, *dept);
            dept->modifyFlag = ModifyFlag(row, item->status);
            if (dept->modifyFlag == -1) {
                ok = Store().Organization().DeleteDepartment(*dept) && ok;
                const std::string id = row.Get("dept-id");
                Store().KeyValues().SetETagByParts(kExtGroup, 43, 0, id, std::string());
                Store().KeyValues().SetETagByParts(kExtGroup, 43, 1, id, std::string());
            } else {
                ok = Store().Organization().AddOrUpdateDepartment(*dept) && ok;
            }
            list->push_back(dept);
            if (answersReset)
                fullFetch.push_back(row.Get("dept-id"));
        }
        if (ok && (!batch || batch->AllWritten()))
            Store().KeyValues().SetETagByParts(kExtGroup, 29, 0, std::string(), item->etag);
        if (batch)
            batch->Commit();
    }
    if (!fullFetch.empty()) {
        std::lock_guard lock(m_fullFetchMutex);
        m_setFullFetchDepts.insert(fullFetch.begin(), fullFetch.end());
    }
    Reply<MSG_DEPT_TREE>(iq.iqId, std::move(list), item->status == "200" ? 1 : 0);
}

void CGroupMgr::GetDeptMembersAsync(HWND hwnd, const std::string& deptId, const std::string& rootType) {
    if (deptId.empty())
        return;
    auto task = std::make_unique<Task>();
    task->hwnd = hwnd;
    task->a = deptId;
    task->b = rootType;
    Queue(&CGroupMgr::GetDeptMembersTask, std::move(task));
}

void CGroupMgr::GetDeptMembersTask(Task& t) {
    const bool asking = t.hwnd && IsWindow(t.hwnd);
    const HWND target = asking ? t.hwnd : MainWnd();
    if (!m_servedDepts.count({target, t.a})) {
        std::unique_ptr<stAllMemSummaryDept> stored(Store().GetDepartmentTree(t.a));
        if (stored) {
            PostPayloadMessage<MSG_DEPT_MEMBERS>(target, std::move(stored), 0);
            m_servedDepts.insert({target, t.a});
        }
    }
    const std::string data = t.b + t.a;
    auto* payload =
        new CGroup("org", "get-all-member-summary-dept", t.a.c_str(), 43, std::string(), data.c_str());
    payload->SetCell("dept-id", t.a);
    if (!t.b.empty())
        payload->SetCell("root-type", t.b);
    Send(payload, gloox::IQ::Get, asking ? t.hwnd : nullptr);
}

CGroupMgr::SyncGate::~SyncGate() {
    std::unique_lock lock(m_mutex);
    m_stopping = true;
    m_idle.wait(lock, [this] { return m_running == 0; });
}

bool CGroupMgr::SyncGate::Enter() {
    std::lock_guard lock(m_mutex);
    if (m_stopping)
        return false;
    ++m_running;
    return true;
}

void CGroupMgr::SyncGate::Leave() {
    std::lock_guard lock(m_mutex);
    if (--m_running == 0)
        m_idle.notify_all();  // under the lock: the gate may go as soon as it is released
}

void CGroupMgr::SyncDeptMembers(GroupIQ& iq) {
    if (!m_deptSyncs.Enter())
        return;
    RunDeptMemberSync(iq);
    m_deptSyncs.Leave();
}

// A sync stopped by the manager's destruction leaves its tags unwritten: the next login asks again.
void CGroupMgr::RunDeptMemberSync(GroupIQ& iq) {
    if (!IsIQLegal(iq))
        return;
    auto stopping = [this] { return m_deptSyncs.Stopping(); };
    const CGroup& reply = *iq.payload;
    std::string rootType, deptId;
    SplitDeptData(reply.data(), rootType, deptId);
    std::string tags[kDeptParts] = {"-1", "-1", "-1", "-1", "-1"};
    // a part the reply leaves out counts as unchanged
    std::string digests[kDeptParts] = {"-1", "-1", "-1", "-1", "-1"};
    std::unique_ptr<stAllMemSummaryDept> answer;

    const stItem* self = reply.Item(0);
    if (self && self->HasRows() && IsResultOk(self->status)) {
        answer = std::make_unique<stAllMemSummaryDept>();
        const stTableRow row = self->table->Row(0);
        auto dept = std::make_shared<stDepartment>();
        ReadDepartment(row, *dept);
        dept->roottype = -1;
        dept->modifyFlag = ModifyFlag(row, self->status);
        const bool written = dept->modifyFlag == -1 ? Store().Organization().DeleteDepartment(*dept)
                                                    : Store().Organization().AddOrUpdateDepartment(*dept);
        if (!written)
            return;
        answer->department = dept;
        tags[0] = self->etag;
    }
    std::vector<std::shared_ptr<stDepartment>> children;
    std::vector<std::shared_ptr<stMemberInfo>> profiles;
    stColumnMemo columns;
    for (size_t part = 1; part < kDeptParts; ++part) {
        const stItem* item = reply.Item(part);
        if (!item)
            continue;
        digests[part] = item->hash;
        if (!item->HasRows() || !IsResultOk(item->status))
            continue;
        if (!answer)
            answer = std::make_unique<stAllMemSummaryDept>();
        tags[part] = item->etag;
        for (size_t i = 0; i < item->table->RowCount(); ++i) {
            const stTableRow row = item->table->Row(i, &columns);
            switch (part) {
            case 1: {
                auto dept = std::make_shared<stDepartment>();
                ReadDepartment(row, *dept);
                dept->roottype = -1;
                dept->modifyFlag = ModifyFlag(row, item->status);
                answer->children.push_back(dept);
                break;
            }
            case 2: {
                auto member = std::make_shared<stMemberInfo>();
                ReadMemberInfo(row, *member);
                answer->members[member->profileid] = member;
                profiles.push_back(member);
                break;
            }
            case 3: {
                auto membership = std::make_shared<stMemberOrg>();
                ReadMemberOrg(row, *membership);
                membership->modifyFlag = ModifyFlag(row, item->status);
                answer->memberOrgs.push_back(membership);
                break;
            }
            default: {
                auto link = std::make_shared<stMemberDept>();
                ReadMemberDept(row, *link, false);
                link->modifyFlag = ModifyFlag(row, item->status);
                answer->memberDepts.push_back(link);
                break;
            }
            }
        }
        if (part == 1)
            answer->clearChildren = item->status == "200";
        if (part == 4)
            answer->clearMemberDepts = item->status == "200";
    }

    HWND asked = nullptr;
    if (answer) {
        if (!answer->department) {
            answer->department = std::make_shared<stDepartment>();
            answer->department->deptid = std::strtoll(deptId.c_str(), nullptr, 10);
            answer->department->modifyFlag = 2;
        }
        {
            // the five tags go with the rows: in this batch, and only when every write succeeded
            CDataMgr::CTransaction batch(Store());
            bool ok = true;
            if (answer->clearChildren)
                ok = Store().Organization().DeleteChildDepartments(deptId) && ok;
            for (const auto& child : answer->children) {
                if (stopping())
                    break;
                ok = (child->modifyFlag == -1 ? Store().Organization().DeleteDepartment(*child)
                                              : Store().Organization().AddOrUpdateDepartment(*child)) &&
                     ok;
            }
            if (!stopping())
                ok = Store().Members().AddMemberInfos(profiles, stopping) && ok;
            if (!stopping())
                ok = Store().Organization().WriteMemberOrgs(answer->memberOrgs, stopping) && ok;
            if (answer->clearMemberDepts && !stopping())
                ok = Store().Organization().DeleteMemberFromDept(deptId, true) && ok;
            if (!stopping())
                ok = Store().Organization().WriteMemberDepts(answer->memberDepts, stopping) && ok;
            if (ok && !stopping() && batch.AllWritten())
                for (int k = 0; k < kDeptParts; ++k)
                    if (tags[k] != "-1")
                        Store().KeyValues().SetETagByParts(kExtGroup, 43, k, deptId, tags[k]);
            batch.Commit();
        }
        if (stopping())
            return;
        Reply<MSG_DEPT_MEMBERS>(iq.iqId, std::move(answer), 0, &asked);
    }
    auto askAgain = [&] {
        auto task = std::make_unique<Task>();
        task->hwnd = asked ? asked : (m_core ? m_core->TakeIqRequestor(iq.iqId) : nullptr);
        task->a = deptId;
        task->b = rootType;
        Queue(&CGroupMgr::GetDeptMembersTask, std::move(task));
    };
    if (stopping())
        return;
    if (!digests[1].empty() && digests[1] != "-1") {
        std::set<int64_t> ids;
        Store().Organization().GetChildDepartmentIds(deptId, ids);
        if (DigestOfIds(ids) != digests[1]) {
            for (int k = 0; k < kDeptParts; ++k)
                Store().KeyValues().SetETagByParts(kExtGroup, 43, k, deptId, std::string());
            askAgain();
            return;
        }
    }
    if (digests[2] == "-1" && digests[3] == "-1" && digests[4] == "-1")
        return;
    std::set<int64_t> sets[3];
    Store().GetDepartmentMemberLinks(deptId, sets[0], sets[1], sets[2]);
    bool differed = false;
    for (int k = 2; k < kDeptParts; ++k) {
        if (digests[k] != "-1" && digests[k] != DigestOfIds(sets[k - 2])) {
            Store().KeyValues().SetETagByParts(kExtGroup, 43, k, deptId, std::string());
            differed = true;
        }
    }
    if (differed)
        askAgain();
}
