// The recent-session list of the main window (skin class "SessionList", control "listsessions"):
// one element per conversation from skin/session_item.xml, with avatar, name, preview, time,
// unread badge and mention label; pinned elements stay on top. An element's name and user data
// are the session id (the conversation's bare JID). What a row shows of its conversation (kind,
// unread count, preview, draft, mention) is kept in the conversation model it is handed, which
// announces the counts and labels it draws. UI thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "Conversations/ConversationModel.h"
#include "Records/LiveClassRecords.h"
#include "Records/MemberRecords.h"
#include "Records/RoomRecords.h"
#include "Records/SessionStruct.h"
#include "Services/ClientServices.h"
#include "dui/UIlib.h"

// One line of the tray's list of unread conversations.
struct stUnreadSession {
    std::string sessionId;
    std::string avatar;
    std::string name;
    std::string preview;
    std::string badge;
    ConversationKind kind = ConversationKind::Unknown;
};

class CSessionList : public DuiLib::CListUI, private IConversationObserver {
public:
    static constexpr DWORD kPinnedColor = 0xF0CAEFEF;

    CSessionList();
    ~CSessionList() override;
    const char* GetClass() const override;
    void DoEvent(DuiLib::TEventUI& event) override;

    // The main window: its handle asks background requests; the services store pins and name the
    // sessions (a service left null is not asked); the model is the chat pages' (until it is
    // handed one, the list keeps a model of its own).
    void SetOwner(HWND owner, const ClientServices& services,
                  std::shared_ptr<CConversationModel> model = nullptr);
    const CConversationModel& Model() const { return *m_model; }

    DuiLib::CControlUI* AddSession(const std::string& sessionId, ConversationKind kind);
    void UpdateSessionItem(const CSessionStruct& session);
    void RemoveSessionElement(DuiLib::CControlUI* element);
    // Empties the list and its pinned block.
    void RemoveAll() override;
    // Rows come and go through these, which keep the look-up by session id.
    bool AddAt(DuiLib::CControlUI* control, int index) override;
    bool RemoveAt(int index, bool doNotDestroy = false) override;
    DuiLib::CControlUI* FindSessionItem(const std::string& sessionId) const;
    int FindListIndexByUserData(const std::string& sessionId) const;
    void SelectSession(const std::string& sessionId);
    void SelectFirstUnreadSession();

    void PinSession(int index);
    void UnpinSession(int index);
    void MoveSessionToTop(int index);
    bool IsPinnedIndex(int index) const;
    int GetPinnedCount() const { return m_pinnedCount; }
    void ApplySessionOrder(const SessionList& sessions);
    // UpdateSessionItem for each of sessions, then ApplySessionOrder.
    void UpdateSessionItems(const SessionList& sessions);

    void SetUnreadNum(DuiLib::CControlUI* element, int count);
    unsigned GetUnreadNum(DuiLib::CControlUI* element) const;
    int GetTotalUnreadCount() const;
    std::string GetLastStanzaId(const std::string& sessionId);
    void CollectUnreadSessions(std::vector<stUnreadSession>& out) const;

    void SetAtMention(const std::string& sessionId, const std::string& senderUserId, int64_t sequence);
    bool ShowAtLabel(DuiLib::CControlUI* element, const std::string& senderUserId);

    void ShowDraft(const std::string& sessionId, const std::string& draft, ContentType contentType);
    std::string GetDraft(const std::string& sessionId) const;
    void RestorePreview(const std::string& sessionId);
    void UpdateStoredPreview(const std::string& sessionId, const std::string& text);

    void RefreshMemberSessions(const std::vector<std::shared_ptr<stMemberSummary>>& members);
    void ApplyMemberSummary(const stMemberSummary& member);
    void ResolvePendingNames();
    void RefreshSessionNames();
    // Every person's session and every label waiting for a name, from the members now cached.
    void RefreshAllSessionNames();

    // Service sessions whose account the service list now knows: name and icon (or its download).
    void RefreshServiceSessions();
    // A room list: the room sessions whose room it lacks are returned (the caller removes them);
    // the others show the room's subject, avatar (a meeting's icon stays) and reminder page.
    std::vector<std::string> ApplyRoomList(const std::vector<std::shared_ptr<stMUCRoomInfo>>& rooms);
    // A room's new subject or avatar attribute (empty: unchanged) on its session.
    void ApplyRoomChange(const std::string& roomJid, const std::string& subject,
                         const std::string& avatarAttr);

    // School-notice sessions ("<school id>@schnotice.z"): the school's name and picture.
    void RefreshSchoolSession(const stSchool& school);
    void RefreshSchoolSessions(const std::vector<std::shared_ptr<stSchool>>& schools);
    void UpdateSchoolSessionAvatar(const std::string& schoolId, const std::string& url);

    // The person's presence changed (the user part of the JID): the rows of their conversations
    // show its page.
    void ShowPresence(const std::string& user);

private:
    void OnConversationChanged(const std::string& id, ConversationChange change) override;
    void ShowUnreadBadge(DuiLib::CControlUI* element);
    DuiLib::CControlUI* Sub(DuiLib::CControlUI* element, const char* name) const;
    bool IsActive(const std::string& sessionId) const;
    // Name and avatar of a service session from the service list; false (loading text, default
    // icon) while the account is unknown. Queues the icon's download when it has no file.
    bool ServiceNameAndAvatar(const std::string& sessionId, std::string& name, std::string& avatarAttr);

    HWND m_owner = nullptr;
    // the user part of the signed-in account's JID ("" without an account service)
    std::string OwnBareJid() const;
    std::string OwnServer() const;
    std::string OrgDisplayName(const std::string& profileId) const;
    std::shared_ptr<stMemberSummary> FindMember(const std::string& key) const;
    std::shared_ptr<stMUCRoomInfo> FindRoom(const std::string& roomJid) const;
    // The avatar attributes through the organisation service (without one: no pictures looked up).
    std::string MemberAvatarAttr(const stMemberSummary& member) const;
    std::string RoomAvatarAttr(const stMUCRoomInfo& room) const;

    ClientServices m_services;
    // session_item.xml, read and parsed by the first element made
    DuiLib::CDialogBuilder m_itemBuilder;
    bool m_itemSkinLoaded = false;
    bool m_appendNew = false;  // while UpdateSessionItems runs
    int m_pinnedCount = 0;
    std::set<std::string> m_loadingNames;
    std::set<std::string> m_askedRooms;  // rooms not known when their session came, asked for once
    std::map<std::string, std::string> m_pendingSenders;     // session id -> sender bare JID
    std::map<std::string, std::string> m_pendingAtLabels;    // member user id -> session id
    std::map<std::string, std::string> m_pendingAtPreviews;  // member user id -> session id
    // session id (an element's user data when it was added) -> its element
    std::unordered_map<std::string, DuiLib::CControlUI*> m_elementsById;
    std::shared_ptr<CConversationModel> m_model = std::make_shared<CConversationModel>();
};
