// A recalled message in the chat pages and the session list.
#include "ChatUI/ChatUI.h"
#include "ChatUI/OutputLayout.h"
#include "Common/MsgPayloads.h"
#include "Conversations/ConversationModel.h"
#include "LogFile/LogLine.h"
#include "Services/ChatService.h"
#include "SessionList/SessionList.h"

using namespace DuiLib;

// The message's WPARAM carries the recalled record. Taking it into a unique_ptr makes this method
// its owner, so it must be taken only once. The message counts as handled even when no record
// comes out of it.
bool CChatUI::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM) {
    if (msg != MSG_RECALL_RESULT)
        return false;
    if (std::unique_ptr<CMessageStruct> record = TakeMessagePayload<MSG_RECALL_RESULT>(wParam))
        HandleRecalledMsgGot(*record);
    return true;
}

// Puts the recalled form of a message wherever the old one shows: in the page's list, the
// session's preview, the mention marks and the file-transfer panel. The page may be missing, and
// the session is still updated.
void CChatUI::HandleRecalledMsgGot(const CMessageStruct& record) {
    const std::string sessionId = record.conversation.bare();
    const std::string id = record.stanzaId;
    const auto sequence = static_cast<uint32_t>(record.sequence);
    CContainerUI* page = ContainerOf(m_host ? m_host->FindChatListItem(sessionId) : nullptr);
    auto* list = dynamic_cast<COutputLayout*>(SubControlOf(page, "richeditOutputMsg"));
    IChatService* chat = m_services.chat;
    if (CControlUI* element = list ? list->FindSubControl(id) : nullptr) {
        // The position must be read before the removal, as the new element goes into the same
        // place.
        const int index = list->GetItemIndex(element);
        CControlUI* progress = SubControlOf(element, "FileTrans_ProgressLayout");
        // A visible progress layout means that the file is still moving, and its transfer is
        // stopped before its bubble goes.
        if (progress && progress->IsVisible() && chat)
            chat->CancelFileMessage(id);
        list->Remove(element);
        // CreateChatItem may change the message it is given, so it works on a copy.
        CMessageStruct rebuilt = record;
        CreateChatItem(list, rebuilt, false, false, std::string(), index);
        if (!list->FindMessage(id) && m_host)
            m_host->Conversations().Pages().Remove(sessionId, id);  // nothing shows in its place
    }
    CSessionList* sessions = m_host ? m_host->GetSessionList() : nullptr;
    CControlUI* session = sessions ? sessions->FindSessionItem(sessionId) : nullptr;
    // Everything below needs the session's entry. Having one also proves that m_host is set, so it
    // is not tested again.
    if (!session)
        return;
    // The preview changes only if the recalled message is the session's last; recalling an older
    // one leaves it alone.
    if (sessions->GetLastStanzaId(sessionId) == id) {
        sessions->UpdateStoredPreview(sessionId, MessagePreviewText(record));
        if (sessions->GetDraft(sessionId).empty())
            sessions->RestorePreview(sessionId);  // a draft keeps its marker; the new preview follows it
        // The jump button shows the text of a newly arrived message, which must not stay readable
        // after its recall.
        if (CControlUI* jump = SubControlOf(page, "jumpBottomUnReadMsgBtn"))
            jump->SetVisible(false);
    }
    // the session list hides its label when told
    m_host->Conversations().HideMentionLabel(sessionId, sequence);
    CControlUI* tip = SubControlOf(page, "atMsgTip");
    if (tip && m_host->Conversations().DropMentionTip(sessionId, sequence))
        tip->SetVisible(false);
    if (page)
        RecallFileTransRow(page, list, record);
}

// Ends the transfer that the row stands for and removes the row. The list may be null; then no
// bubble is added.
void CChatUI::RecallFileTransRow(CContainerUI* page, COutputLayout* list, const CMessageStruct& record) {
    // The panel's rows ("vecFileTrans" in "panelFileTrans") come with the file-transfer panel; a
    // page without them has no row to find.
    CContainerUI* rows = ContainerOf(SubControlOf(SubControlOf(page, "panelFileTrans"), "vecFileTrans"));
    if (!rows)
        return;
    CControlUI* row = nullptr;
    for (int i = 0; i < rows->GetCount() && !row; ++i)
        if (rows->GetItemAt(i)->GetUserData() == record.stanzaId)
            row = rows->GetItemAt(i);
    if (!row)
        return;
    IChatService* chat = m_services.chat;
    auto* tools = dynamic_cast<CTabLayoutUI*>(SubControlOf(row, "toolTab"));
    // The selected tool page tells the transfer's state. A row without that tab gives -1, which
    // matches neither case, and is just removed.
    const int state = tools ? tools->GetCurSel() : -1;
    if (state == 2) {
        VT_LOG_INFO("撤回文件：拒绝接收");
        if (chat)
            chat->DeclineFileMessage(record.stanzaId);
    } else if (state == 3) {
        VT_LOG_INFO("撤回文件：取消接收");
        if (chat)
            chat->CancelFileMessage(record.stanzaId);
        // A file still being received may have no bubble yet, so its recalled form is added at the
        // bottom.
        if (list && !list->FindSubControl(record.stanzaId)) {
            CMessageStruct shown = record;
            CreateChatItem(list, shown, false, false, std::string(), -1);
            // Laying the list out again brings the scroll range up to date before it is used to
            // scroll to the end.
            list->SetPos(list->GetPos());
            list->SetScrollPos(SIZE{0, list->GetScrollRange().cy});
        }
    }
    rows->Remove(row);
}
