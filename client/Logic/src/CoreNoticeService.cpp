/*
 * Passes each notice call on to the manager that Mgr() returns, looked up anew for that call. A
 * missing manager is an ordinary case here: the two loaders then give an empty list, the detail
 * comes back empty and the yes-or-no calls give false.
 */
#include "Logic/CoreNoticeService.h"

#include "Logic/ReliableNoticeMgr.h"

std::unique_ptr<ReliableNoticeList> CCoreNoticeService::LoadSentNotices() {
    auto mgr = Mgr();
    return mgr ? mgr->LoadNotices() : std::make_unique<ReliableNoticeList>();
}

std::unique_ptr<ReliableNoticeList> CCoreNoticeService::LoadConsecutiveNotices() {
    auto mgr = Mgr();
    return mgr ? mgr->LoadConsecutiveReliableNotices() : std::make_unique<ReliableNoticeList>();
}

std::unique_ptr<ReliableNoticeList> CCoreNoticeService::GetReceiverHistoryNotices(const std::string& orgId,
                                                                                  int64_t sequence,
                                                                                  int32_t count) {
    auto mgr = Mgr();
    // Null stands for a missing manager here, unlike the empty list of the two loaders, so a
    // caller has to test the pointer before it reads the list.
    return mgr ? mgr->GetRecieverHistoryNotices(orgId, sequence, count) : nullptr;
}

stNoticeDetail CCoreNoticeService::GetNoticeDetail(const std::string& noticeId) {
    auto mgr = Mgr();
    if (!mgr)
        return {};
    auto [notice, receivers] = mgr->GetNoticeDetail(noticeId);
    if (notice && notice->id != noticeId)
        notice.reset();  // the store answers a missing notice with an empty record
    // A mismatch drops the notice alone. The receivers go on as the store gave them, so a null
    // notice can come together with a receiver map.
    return {std::shared_ptr<stReliableNotice>(std::move(notice)),
            std::shared_ptr<std::map<std::string, int>>(std::move(receivers))};
}

bool CCoreNoticeService::QueryNotice(const std::string& noticeId) {
    auto mgr = Mgr();
    return mgr && mgr->QueryNotice(noticeId);
}

void CCoreNoticeService::MarkRead(const std::string& conversation) {
    if (auto mgr = Mgr())
        mgr->MarkRead(conversation);
}

bool CCoreNoticeService::SendNotice(const std::map<std::string, int>& receivers, const std::string& subject,
                                    const std::string& details) {
    auto mgr = Mgr();
    return mgr && mgr->SendNotice(receivers, subject, details);
}
