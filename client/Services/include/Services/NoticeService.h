// Reliable notices as the notice page and the send-notice window work with them: the stored lists
// and details, the read-state query, the notice centre marked read, older received notices and the
// sending. Answers reach the windows as 0x9030-0x9034. UI thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "Records/ReliableNotice.h"
#include "win/WinDef.h"

// A stored notice and its receivers' states (receiver id -> 4 read, other values unread); either
// may be null.
struct stNoticeDetail {
    std::shared_ptr<stReliableNotice> notice;
    std::shared_ptr<std::map<std::string, int>> receivers;
};

class INoticeService {
public:
    virtual ~INoticeService() = default;
    // The stored own notices, latest first; with none stored the first 20 are asked for (0x9034).
    virtual std::unique_ptr<ReliableNoticeList> LoadSentNotices() = 0;
    // The stored received notices, highest sequence first, up to the first gap.
    virtual std::unique_ptr<ReliableNoticeList> LoadConsecutiveNotices() = 0;
    // Up to count stored received notices below sequence, highest first and up to the first gap;
    // null after asking the history service for them (0x9034).
    virtual std::unique_ptr<ReliableNoticeList> GetReceiverHistoryNotices(const std::string& orgId,
                                                                          int64_t sequence,
                                                                          int32_t count) = 0;
    virtual stNoticeDetail GetNoticeDetail(const std::string& noticeId) = 0;
    // Asks for the receivers' current states (0x9033); false when nothing was sent.
    virtual bool QueryNotice(const std::string& noticeId) = 0;
    // The stored unread notices become read and the conversation's session row loses its unread state.
    virtual void MarkRead(const std::string& conversation) = 0;
    // receivers: id -> 0 a person (profile id), 3 a department (its id); texts in UTF-8. The
    // confirmation is 0x9030. False when nothing was sent.
    virtual bool SendNotice(const std::map<std::string, int>& receivers, const std::string& subject,
                            const std::string& details) = 0;
};

// The notice windows another window opens; the program's window factory makes them. UI thread.
class INoticeOpeners {
public:
    virtual ~INoticeOpeners() = default;
    // The send-notice window ("新建通知"), modal over owner, only while online (else the offline
    // reminder); roomJid: a department room whose department it presets, "" none.
    virtual void ShowSendNoticeWnd(HWND owner, const std::string& roomJid) = 0;
};
