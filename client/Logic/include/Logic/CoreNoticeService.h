// The notice service over the core's reliable-notice manager, read at each call (none before the
// sign-in: nothing is stored or sent).
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "Services/NoticeService.h"

class CReliableNoticeMgr;

class CCoreNoticeService : public INoticeService {
public:
    using Source = std::function<std::shared_ptr<CReliableNoticeMgr>()>;
    explicit CCoreNoticeService(Source source) : m_source(std::move(source)) {}
    std::unique_ptr<ReliableNoticeList> LoadSentNotices() override;
    std::unique_ptr<ReliableNoticeList> LoadConsecutiveNotices() override;
    std::unique_ptr<ReliableNoticeList> GetReceiverHistoryNotices(const std::string& orgId, int64_t sequence,
                                                                  int32_t count) override;
    stNoticeDetail GetNoticeDetail(const std::string& noticeId) override;
    bool QueryNotice(const std::string& noticeId) override;
    void MarkRead(const std::string& conversation) override;
    bool SendNotice(const std::map<std::string, int>& receivers, const std::string& subject,
                    const std::string& details) override;

private:
    std::shared_ptr<CReliableNoticeMgr> Mgr() const { return m_source ? m_source() : nullptr; }

    Source m_source;
};
