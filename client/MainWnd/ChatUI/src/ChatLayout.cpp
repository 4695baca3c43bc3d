// One chat page: its input's sends (text, SMS and its note), its option groups and the member strip
// of a group page.
#include "ChatUI/ChatLayout.h"

#include "Bodies/NormalBody.h"
#include "ChatUI/ChatUI.h"
#include "ChatUILogic/ChatArrivalRules.h"
#include "Common/AvatarAttr.h"
#include "Conversations/ConversationModel.h"
#include "Face/RichEditEx.h"
#include "Records/RoomRecords.h"
#include "Services/ChatService.h"
#include "Services/OrgService.h"
#include "Services/PresenceService.h"
#include "Services/PresenceStatus.h"

using namespace DuiLib;

CChatLayout::~CChatLayout() = default;

const char* CChatLayout::GetClass() const { return "ChatLayout"; }

namespace {

constexpr char kAtAllUsedUp[] = "您在该群组当月的@所有人已没有剩余次数了。";
constexpr char kSmsNoAnswer[] = "发送失败，服务器没有响应！";

}  // namespace

CControlUI* CChatLayout::Find(const char* name) { return FindSubControl(name); }

void CChatLayout::SetConversations(std::shared_ptr<CConversationModel> conversations) {
    m_conversations = std::move(conversations);
}

// A page without a conversation model, or one the model has no kind for, counts as Unknown.
ConversationKind CChatLayout::Kind() const {
    return m_conversations ? m_conversations->PageKind(Conversation()).value_or(ConversationKind::Unknown)
                           : ConversationKind::Unknown;
}

// False means only that a mention of everyone was refused; the text then stays in the input and
// error, if given, gets the reason. An empty or blank input sends nothing and still returns true.
bool CChatLayout::SendInputMessage(std::string* error) {
    auto* input = dynamic_cast<CRichEditEx*>(Find("richeditInputMsg"));
    if (!input || input->GetTextLength() == 0)
        return true;
    // pictures and mentions are objects; a text of only blanks and objects is not blank
    stMsgToSend msg;
    input->GetMsgToSend(msg);
    // One section that is not text, such as a picture, is enough to make the message worth
    // sending.
    bool blank = true;
    for (const auto& s : msg.sections)
        if (s && (s->kind != SectionKind::Text || !IsBlankText(s->text)))
            blank = false;
    if (blank)
        return true;
    const std::string peer = Conversation();
    // The right to mention everyone is asked for only if the message has a mention. Without an
    // organisation service it counts as not granted, yet mentions of single members still pass.
    if (msg.HasMention() && !(m_services.org && m_services.org->CanAtAllInRoom(peer))) {
        for (const auto& s : msg.sections) {
            if (s && s->kind == SectionKind::Mention && s->text == CNormalBody::kMentionAll) {
                if (error)
                    *error = kAtAllUsedUp;
                return false;
            }
        }
    }
    // The input is cleared only after the refusal check, so a refused message can be edited and
    // sent again.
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
    // The text has just left the input, so the page's record keeps it; OnSmsTimeout gets it back
    // from there if no answer arrives.
    if (m_conversations)
        m_conversations->Pages().SmsSent(Conversation(), text);
    if (m_services.chat)
        m_services.chat->SendSmsMessage(text, Conversation(), Kind());
    if (CControlUI* note = Find("Error")) {
        // A new SMS restarts the wait: the timer of the previous one is dropped and its failure
        // note hidden before the full timeout is set again.
        timers.Kill(note, kSmsTimer);
        note->SetVisible(false);
        timers.Set(note, kSmsTimer, kSmsTimeoutMs);
    }
}

void CChatLayout::OnSmsTimeout(IControlTimers& timers) {
    CControlUI* note = Find("Error");
    if (!note)
        return;
    // The timer is stopped first so that one unanswered SMS is reported once.
    timers.Kill(note, kSmsTimer);
    if (CControlUI* info = Find("ErrorInfo"))
        info->SetText(kSmsNoAnswer);
    note->SetVisible(true);
    // The recorded text replaces whatever the SMS input holds by now, and without a conversation
    // model the input ends up empty.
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
    // Options of one group exclude each other. The page's name in the group name keeps a choice on
    // one page from switching off the options of another.
    const std::string group = GetName() + "panelOption";
    for (const char* name : {"optionHistoryRecord", "optionFileTrans"})
        if (auto* option = dynamic_cast<COptionUI*>(Find(name)))
            option->SetGroup(group);
}

namespace {

std::string ShownName(CControlUI* row) {
    CControlUI* name = SubControlOf(row, "groupMemberName");
    return name ? name->GetText() : std::string();
}

// A button gets the picture as its normal image, any other control as its background. The icon
// must not be null.
void SetIconImage(CControlUI* icon, const std::string& attr) {
    if (auto* button = dynamic_cast<CButtonUI*>(icon))
        button->SetNormalImage(attr);
    else
        icon->SetBkImage(attr);
}

// Sort callback of the list: the three integers are two rows and the member strip. The strip
// compares by the id in the row's user data and by the shown name, so it must know the same
// members as the list.
int CompareRows(UINT_PTR first, UINT_PTR second, UINT_PTR strip) {
    auto* a = reinterpret_cast<CControlUI*>(first);
    auto* b = reinterpret_cast<CControlUI*>(second);
    return reinterpret_cast<const CMemberStrip*>(strip)->Compare(a->GetUserData(), ShownName(a),
                                                                 b->GetUserData(), ShownName(b));
}

}  // namespace

// Refreshes icons and presence on the rows ShowGroupMembers built, then sorts them. It finds each
// member through the id stored in the row's user data.
void CChatLayout::FillGroupMemberList() {
    auto* list = dynamic_cast<CListUI*>(Find("listGroupMembers"));
    if (!list)
        return;
    IOrgService* org = m_services.org;
    IPresenceService* presences = m_services.presence;
    for (int i = 0; i < list->GetCount(); ++i) {
        CControlUI* row = list->GetItemAt(i);
        const std::string jid = row->GetUserData();
        const std::string user = jid.substr(0, jid.find('@'));
        if (CControlUI* icon = SubControlOf(row, "groupMemberIcon"))
            if (std::shared_ptr<stMemberSummary> m = org ? org->FindMember(user) : nullptr)
                SetIconImage(icon, org->MemberAvatarAttr(*m, true));
        PresenceMap presence;
        // A member whose presence is unknown counts as unavailable, and the row's presence tab is
        // left as it was.
        bool available = false;
        if (presences && presences->GetPresence(user, presence)) {
            if (auto* tab = dynamic_cast<CTabLayoutUI*>(SubControlOf(row, "MsgItemPresTab")))
                tab->SelectItem(GetPresenceStatusOfResources(presence));
            available = IsAnyResourceAvailable(presence);
        }
        m_strip.SetAvailable(jid, available);
    }
    if (CControlUI* info = Find("groupMemberInfo"))
        info->SetText("     成员 : " + std::to_string(list->GetCount()) + " 人");
    // Sorting has to follow the loop, because the strip needs the availability set there.
    list->SortItems(&CompareRows, reinterpret_cast<UINT_PTR>(&m_strip));
}

// Rebuilds the rows and returns the number of admins, not counting owners. An empty member list
// leaves the old rows in place and returns 0.
int CChatLayout::ShowGroupMembers(const stMUCRoomMembers& members, int roomType) {
    auto* list = dynamic_cast<CListUI*>(Find("listGroupMembers"));
    if (!list || members.members.empty())
        return 0;
    // List and strip are emptied together, as the sort looks up each row's member in the strip.
    list->RemoveAll();
    m_strip.Clear();
    IOrgService* org = m_services.org;
    int admins = 0;
    for (const auto& member : members.members) {
        if (!member)
            continue;
        CDialogBuilder builder;
        CControlUI* row = builder.Create("skin\\group_member_item.xml", nullptr, nullptr, GetManager());
        // If a row cannot be built, filling stops; the rows added so far stay and their admins are
        // returned.
        if (!row)
            return admins;
        // From "u1@host/pc" the row keeps "u1@host" as its id, and "u1" is the key for the
        // organisation lookups.
        const std::string jid = member->jid.substr(0, member->jid.find('/'));
        const std::string user = jid.substr(0, jid.find('@'));
        row->SetUserData(jid);
        std::shared_ptr<stMemberSummary> cached = org ? org->FindMember(user) : nullptr;
        // The organisation's display name comes first, then the cached member's name; with
        // neither, the label keeps the text of its skin.
        std::string name = org ? org->OrgDisplayName(user) : std::string();
        if (name.empty() && cached)
            name = cached->name;
        std::string phonetic;
        if (CControlUI* label = SubControlOf(row, "groupMemberName"); label && !name.empty()) {
            label->SetText(name);
            phonetic = cached ? cached->phoneticize : std::string();
        }
        // The phonetic key stays empty unless a name was shown and the member is cached.
        m_strip.Add(jid, member->affiliation, phonetic);
        CControlUI* flag = SubControlOf(row, "groupMemberOwnerFlag");
        if (flag && (member->affiliation == RoomRole::Owner || member->affiliation == RoomRole::Admin)) {
            flag->SetVisible(true);
            // The comparison adds 1 for an admin and 0 for an owner.
            admins += member->affiliation == RoomRole::Admin;
            if (roomType == RoomType::SelfBuilt) {
                flag->SetBkImage(member->affiliation == RoomRole::Owner ? "SelfGroup_Owner.png"
                                                                        : "SelfGroup_Admin.png");
                flag->SetAttribute("width", "14");
                flag->SetAttribute("height", "14");
            }
            if (CControlUI* spacer = SubControlOf(row, "tempCtrl"))
                spacer->SetVisible(false);
        }
        // A cached member can only have come from the organisation service, so org is not null in
        // that branch.
        if (CControlUI* icon = SubControlOf(row, "groupMemberIcon"))
            SetIconImage(icon, cached ? org->MemberAvatarAttr(*cached, true)
                                      : GetAvatarImageAttr(nullptr, nullptr, true));
        list->Add(row);
    }
    return admins;
}
