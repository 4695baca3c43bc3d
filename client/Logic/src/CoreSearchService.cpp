/*
 * Starts searches for a window: those in the local store run as a task on the core, while profile
 * searches go to the group manager.
 */
#include "Logic/ContactServices.h"

#include "Data/DataMgr.h"
#include "Logic/GroupMgr.h"
#include "Logic/NimbrelPCClient.h"
#include "Logic/StoredMessages.h"

void CCoreSearchService::SearchStore(StoreSearch which, HWND hwnd, const std::string& text, int page) {
    // Indexed by the number of the StoreSearch value, so both orders must stay in step.
    static constexpr LocalSearch kSearches[] = {LocalSearch::SessionMembers, LocalSearch::Rooms,
                                                LocalSearch::PhoneContacts, LocalSearch::Members};
    const LocalSearch search = kSearches[static_cast<int>(which)];
    auto* request = new stSearchRequest{hwnd, text, page};
    CNimbrelPCClient* core = &m_core;
    // A posted task owns request and frees it even without a CNotifyUI. A non-zero result means
    // the task was not taken, so request is freed here.
    if (m_core.PostTask(
            [core, search](void* arg) {
                std::unique_ptr<stSearchRequest> owned(static_cast<stSearchRequest*>(arg));
                if (auto notify = core->Notify())
                    AnswerLocalSearch(core->Store(), *notify, *owned, search);
            },
            request) != 0)
        delete request;
}

void CCoreSearchService::SearchProfiles(HWND hwnd, const std::string& key, int page) {
    if (auto groups = m_core.Managers().GetGroupMgr())
        groups->SearchProfileAsync(hwnd, key, page);
}
