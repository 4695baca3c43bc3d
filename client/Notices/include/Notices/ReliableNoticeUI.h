// The notice page of the main window: the received and sent notice lists ("noticesPage", shown by
// the "notices" option), the title search ("noticeSearchPage"), the details of a notice with its
// readers ("noticeDetailPage"), and the notice centre: the "relnotice." session's page of notice
// bubbles in "personChat", its live notices and its older ones on the wheel. It fills the main
// window's notice slot (0x9030-0x9034), reads member summaries (0x9002) and avatars (0xA013), and
// opens the send-notice window through the window factory (its button and the "+" menu's row 5,
// 0xA056). Its decisions are in NoticesLogic/. UI thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "NoticesLogic/NoticePageRules.h"
#include "Services/ClientServices.h"
#include "Services/NoticeService.h"
#include "WindowParts/PageHost.h"
#include "dui/DialogBuilder.h"

class QSoundEffect;
struct stMemberSummary;
struct stAvatarRequest;
struct stNoticeAck;

class CReliableNoticeUI : public IWndEventMsgHandler, public DuiLib::IMessageFilterUI {
public:
    using Clock = std::function<int64_t()>;  // milliseconds, for the wheel's guard

    CReliableNoticeUI(CPageHost& host, const ClientServices& services, Clock clock = {});
    ~CReliableNoticeUI() override;

    // The program's maker of the page: none without the notice service.
    static MainWndPageMaker Maker(const ClientServices& services);

    void InitPage() override;
    LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) override;
    bool Notify(DuiLib::TNotifyUI& msg) override;
    bool OnClick(DuiLib::TNotifyUI& msg) override;
    LRESULT MessageHandler(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) override;

    // The left column's notice lists, reloaded from the store.
    void ShowNoticePage();
    void ResetNoticeLists();
    void ShowNoticeDetails(DuiLib::CListUI* list);
    void SearchNotices();
    // The notice centre's page, made on its first opening.
    void OpenNoticeSession(const std::string& centreId, const std::string& title);
    void OnNoticeReceived(const std::shared_ptr<stReliableNotice>& notice);
    // Older notices above the oldest bubble (the wheel's turn at the top, under its guard).
    void ShowReceiverHistory();
    void UpdateMemberInfo(const stMemberSummary& member);
    void UpdateMemberAvatar(const stAvatarRequest& avatar);
    // The send-notice window, without a room or for the department room of the open conversation.
    void OpenSendNotice(const std::string& roomJid);

    DuiLib::CListUI* ReceivedList() const { return m_received; }
    DuiLib::CListUI* SentList() const { return m_sent; }
    DuiLib::CListUI* ReadMembers() const { return m_readMembers; }
    DuiLib::CListUI* UnreadMembers() const { return m_unreadMembers; }
    DuiLib::CControlUI* ReceiverArea() const { return m_receiverArea; }
    DuiLib::CContainerUI* NoticeCentreList() const;
    const std::string& ShownNoticeId() const { return m_shownId; }

private:
    DuiLib::CControlUI* Find(const char* name) const;
    DuiLib::CControlUI* BuildInto(const char* skin, const char* container);
    DuiLib::CControlUI* CreateNoticeItem(const stReliableNotice& notice);
    DuiLib::CControlUI* CreateMemberItem(const std::string& receiverId);
    void LoadList(DuiLib::CListUI* list, std::unique_ptr<ReliableNoticeList> notices);
    void RenderNoticeText(DuiLib::CControlUI* edit, const std::string& titleRtf, const std::string* subLine,
                          const std::string& details);
    void ShowReceivers(const stReceiverLists& lists);
    void SetCounts();
    // Where a notice's time line and bubble go in the centre's list.
    enum class NoticePlace { Top, Bottom, AfterTheOthers };
    DuiLib::CControlUI* AppendNotice(const stReliableNotice& notice, NoticePlace place);
    void ShowSessionRow(const std::string& centreId, bool alert);
    void HandleNoticeRead(const stNoticeAck& ack);
    void HandleHistoryNotices(const ReliableNoticeList& notices);
    void SelectRightChat(int chatPage);
    void SwitchLeft(int page);
    void PlaySound();

    CPageHost& m_host;
    ClientServices m_services;
    INoticeService* m_notices;
    Clock m_clock;
    CNoticeWheelGuard m_wheelGuard;
    std::unique_ptr<QSoundEffect> m_sound;

    DuiLib::CListUI* m_sent = nullptr;
    DuiLib::CListUI* m_received = nullptr;
    DuiLib::CControlUI* m_receiverArea = nullptr;
    DuiLib::CControlUI* m_details = nullptr;
    DuiLib::CControlUI* m_readCount = nullptr;
    DuiLib::CControlUI* m_unreadCount = nullptr;
    DuiLib::CListUI* m_readMembers = nullptr;
    DuiLib::CListUI* m_unreadMembers = nullptr;
    DuiLib::CControlUI* m_listTab = nullptr;
    DuiLib::CControlUI* m_searchEdit = nullptr;
    DuiLib::CListUI* m_searchReceived = nullptr;
    DuiLib::CListUI* m_searchSent = nullptr;
    DuiLib::CControlUI* m_centrePage = nullptr;  // in "personChat" once opened
    // The item templates, each read once.
    DuiLib::CDialogBuilder m_noticeItems;
    DuiLib::CDialogBuilder m_searchItems;
    DuiLib::CDialogBuilder m_memberItems;
    DuiLib::CDialogBuilder m_timeLines;
    DuiLib::CDialogBuilder m_bubbles;
    // the text height of the last bubble measured (0: none yet), the height of those not yet in view
    std::shared_ptr<int> m_bubbleTextHeight = std::make_shared<int>(0);

    std::string m_shownId;     // the notice of the details pane
    std::string m_lastSearch;  // the key of the last search
    stReceiverLists m_receivers;
};
