// One chat page of the main window (skin tag "ChatLayout"): its name is the conversation it shows
// (the peer's JID, the room's for a group); the conversation kind its messages carry
// and its SMS note are the page's in the conversation model it is handed. UI thread only.
#pragma once

#include <memory>
#include <string>

#include "ChatUILogic/MemberStrip.h"
#include "Records/MessageKinds.h"
#include "Services/ClientServices.h"
#include "dui/UIlib.h"

class CConversationModel;
class IControlTimers;
struct stMUCRoomMembers;

class CChatLayout : public DuiLib::CHorizontalLayoutUI {
public:
    // The timer of "Error" that gives up on an SMS without an answer.
    static constexpr UINT kSmsTimer = 0;
    static constexpr UINT kSmsTimeoutMs = 10000;

    // services: the client's (a service left null is not asked).
    explicit CChatLayout(const ClientServices& services) : m_services(services) {}
    ~CChatLayout() override;
    const char* GetClass() const override;
    // The model the page's kind is read from (without one: kind 0) and its SMS note kept in.
    void SetConversations(std::shared_ptr<CConversationModel> conversations);
    // The conversation the page shows (its bare JID).
    std::string Conversation() const { return GetName(); }

    // Sends "richeditInputMsg" to the page's peer and clears it. True when sent or when there is
    // nothing to send (an empty or blank input, which keeps its text); false with *error set when
    // refused (a mention of all members in a room whose monthly allowance is used up).
    bool SendInputMessage(std::string* error);
    // Sends "richeditInputSM" as an SMS, its text kept by the page's SMS note, and starts the 10 s
    // timer of "Error" on timers.
    void SendSmsInput(IControlTimers& timers);
    // The SMS got no answer in time: the failure shows under the input, which gets its text back.
    void OnSmsTimeout(IControlTimers& timers);
    void ClearInput();
    // "voiceRemTab" page 1 when set, else 2.
    void SetVoiceRemTab(bool on);
    // The page's history and file-transfer options in a group of their own.
    void SetOptionGroups();
    // The member strip "listGroupMembers" (rows: user data = the member's JID): avatars, presence
    // pages and ranks from the caches, the count in "groupMemberInfo", then the rows in order.
    void FillGroupMemberList();
    // Empties the member strip and builds one row per member from skin/group_member_item.xml:
    // user data = bare JID, the name (organisation display name, else the cached member's; its
    // phonetic sort key in the strip's model), the owner or administrator flag (a room of type 2 shows
    // its own marks), the avatar. An empty list changes nothing. Returns the administrators counted.
    int ShowGroupMembers(const stMUCRoomMembers& members, int roomType);
    // The strip's members: affiliation, phonetic key and rank by JID.
    const CMemberStrip& Strip() const { return m_strip; }

private:
    DuiLib::CControlUI* Find(const char* name);
    ConversationKind Kind() const;

    ClientServices m_services;
    std::shared_ptr<CConversationModel> m_conversations;
    CMemberStrip m_strip;
};
