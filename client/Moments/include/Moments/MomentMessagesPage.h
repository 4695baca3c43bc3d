// The messages page of the moments window ("optMessage"): the moment messages in pages, the unread
// badge, and the replies to them. Its controls are the window's (the page's part of MomentsWnd.xml);
// the window hands it the clicks, notifications, messages and timers that are the page's. UI thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MomentsLogic/MomentsPaging.h"
#include "dui/UIlib.h"

class CMomentsMessage;
class CMomentsWnd;
struct ClientServices;
struct stMemberSummary;

class CMomentMessagesPage {
public:
    CMomentMessagesPage(CMomentsWnd& wnd, const ClientServices& services)
        : m_wnd(wnd), m_services(services) {}

    // The window's controls are there.
    void Init();
    DuiLib::CContainerUI* List() const { return m_list; }

    void Refresh();
    void LoadOlder();
    DuiLib::CControlUI* FindItem(const std::string& msgId) const;
    // The page is chosen: its badge goes and the messages count as read.
    void OnShown();
    // A page of messages arrived (refresh: the newest ones).
    void OnPage(bool refresh, std::vector<std::shared_ptr<CMomentsMessage>>& list);
    // The refresh's guard ran out, or its answer came.
    void EndRefresh() { m_paging.EndRefresh(); }
    void OnUnreadCount(int unread);
    void OnReplyOption(DuiLib::COptionUI* option);
    void SendReply(DuiLib::CControlUI* sendButton);
    void OnReplyResult(bool ok, const std::string& code);
    // The reply result's timer: a shown result goes, a success closes the reply.
    void OnReplyResultTimer(UINT_PTR id);
    // A member's summary arrived: the replies addressed to him name him again.
    void OnMemberSummary(const stMemberSummary& member);

private:
    void InitItem(DuiLib::CControlUI* item, const CMomentsMessage& message);
    void MarkWithdrawn(DuiLib::CControlUI* item);
    void RemoveItem(DuiLib::CControlUI* item);
    void Clear(bool pagingToo = true);

    CMomentsWnd& m_wnd;
    const ClientServices& m_services;
    DuiLib::CContainerUI* m_list = nullptr;
    DuiLib::CControlUI* m_badge = nullptr;
    CListPaging m_paging;
    DuiLib::COptionUI* m_replyOption = nullptr;
    DuiLib::CControlUI* m_replyResult = nullptr;
    std::string m_replyPrompt;
};
