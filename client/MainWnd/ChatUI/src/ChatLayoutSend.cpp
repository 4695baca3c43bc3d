/*
 * Sends what is typed in a chat page's message box and SMS box, and looks after a few of the
 * page's controls. A chat message is collected from the rich edit, checked for blankness and for
 * the right to mention everyone, and then handed to the chat service. An SMS is also remembered in
 * the page model, so that its text can return to the box when the timer started with it runs out.
 */
#include "ChatUILogic/ChatArrivalRules.h"
#include "ChatUI/ChatLayout.h"
#include "ChatUI/ChatUI.h"
#include "Conversations/ConversationModel.h"
#include "Face/RichEditEx.h"
#include "Bodies/NormalBody.h"
#include "Services/ChatService.h"
#include "Services/OrgService.h"

using namespace DuiLib;

namespace {

constexpr char kAtAllUsedUp[] = "您在该群组当月的@所有人已没有剩余次数了。";
constexpr char kSmsNoAnswer[] = "发送失败，服务器没有响应！";

}  // namespace

CControlUI* CChatLayout::Find(const char* name) { return FindSubControl(name); }

void CChatLayout::SetConversations(std::shared_ptr<CConversationModel> conversations) {
    m_conversations = std::move(conversations);
}

// Without a conversation model, or when the model answers with a negative kind, the page counts as
// kind 0.
int CChatLayout::Kind() const {
    const int kind = m_conversations ? m_conversations->PageKind(Conversation()) : 0;
    return kind < 0 ? 0 : kind;
}

// Returns false only when a mention of everyone is refused. An empty or blank box returns true, so
// true does not mean that something was sent.
bool CChatLayout::SendInputMessage(std::string* error) {
    auto* input = dynamic_cast<CRichEditEx*>(Find("richeditInputMsg"));
    if (!input || input->GetTextLength() == 0)
        return true;
    // pictures and mentions are objects; a text of only blanks and objects is not blank
    stMsgToSend msg;
    input->GetMsgToSend(msg);
    bool blank = true;
    for (const auto& s : msg.sections)
        if (s && (s->kind != 0 || !IsBlankText(s->text)))
            blank = false;
    if (blank)
        return true;
    const std::string peer = Conversation();
    // The mention is looked up only when the right is lacking. A refusal returns before the box is
    // cleared, so the user keeps the text.
    if (msg.HasMention() && !(m_services.org && m_services.org->CanAtAllInRoom(peer))) {
        for (const auto& s : msg.sections) {
            if (s && s->kind == 2 && s->text == CNormalBody::kMentionAll) {
                if (error)
                    *error = kAtAllUsedUp;
                return false;
            }
        }
    }
    input->SetText("");
    msg.msgType = Kind();
    if (m_services.chat)
        m_services.chat->SendChatMessage(msg, peer);
    return true;
}

void CChatLayout::SendSmsInput(IControlTimers& timers) {
    CControlUI* input = Find("richeditInputSM");
    if (!input)
        return;
    const std::string text = input->GetText();
    if (IsBlankText(text))
        return;
    input->SetText("");
    // The text is kept before the box's content is gone for good; OnSmsTimeout fetches it back
    // with SmsNoAnswer.
    if (m_conversations)
        m_conversations->Pages().SmsSent(Conversation(), text);
    if (m_services.chat)
        m_services.chat->SendSmsMessage(text, Conversation(), Kind());
    if (CControlUI* note = Find("Error")) {
        // Killing the timer first restarts the wait for the newest SMS, and hides a note left by
        // an earlier one.
        timers.Kill(note, kSmsTimer);
        note->SetVisible(false);
        timers.Set(note, kSmsTimer, kSmsTimeoutMs);
    }
}

void CChatLayout::OnSmsTimeout(IControlTimers& timers) {
    CControlUI* note = Find("Error");
    if (!note)
        return;
    // Paint-manager timers repeat until killed, so without this the note would come back at each
    // interval.
    timers.Kill(note, kSmsTimer);
    if (CControlUI* info = Find("ErrorInfo"))
        info->SetText(kSmsNoAnswer);
    note->SetVisible(true);
    const std::string sent =
        m_conversations ? m_conversations->Pages().SmsNoAnswer(Conversation()) : std::string();
    if (CControlUI* input = Find("richeditInputSM"))
        input->SetText(sent);
}

void CChatLayout::ClearInput() {
    for (const char* name : {"richeditInputMsg", "richeditInputSM"})
        if (CControlUI* input = Find(name))
            input->SetText("");
}

void CChatLayout::SetVoiceRemTab(bool on) {
    if (auto* tab = dynamic_cast<CTabLayoutUI*>(Find("voiceRemTab")))
        tab->SelectItem(on ? 1 : 2);
}

void CChatLayout::SetOptionGroups() {
    // Options exclude each other within a group name. The page's own name in it keeps a choice on
    // one page from deselecting the option on another.
    const std::string group = GetName() + "panelOption";
    for (const char* name : {"optionHistoryRecord", "optionFileTrans"})
        if (auto* option = dynamic_cast<COptionUI*>(Find(name)))
            option->SetGroup(group);
}
