// The contact selector: a modal window in which the user picks people, and in some modes rooms,
// departments and phone numbers, for another feature. The caller's record holds the options and,
// once the window closed with 6, the choice (its shared chosen list, names and trees). Sources are
// tabs: recent sessions (or a room's members), the organisation and live-class trees, and the
// rooms and the phone contacts. What may be chosen is the choice model's (ContactsLogic/SelectUserChoice.h).
//
// UI thread only. Opened through the client's window factory.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ContactsLogic/SelectUserChoice.h"
#include "Records/ContactRecords.h"
#include "Records/MemberRecords.h"
#include "Records/RoomRecords.h"
#include "Services/ClientServices.h"
#include "Trees/CreatTreeHelper.h"
#include "Trees/TavloTreeHelper.h"
#include "dui/UIlib.h"

// What the selector does outside itself; an empty member takes the program's own.
struct stSelectUserWndParts {
    ClientServices services;
    std::function<int(const std::string& text, HWND parent, const std::string& caption, uint32_t flags)>
        messageBox;  // NimbrelMessageBox
    // The group name asked over the selector (modal); false when the user cancelled.
    std::function<bool(HWND parent, std::string& name)> askGroupName;
};

class CSelectUserWnd : public DuiLib::WindowImplBase, private ISelectChoiceView {
public:
    static constexpr UINT kConfirmed = 6;
    static constexpr UINT kCancelled = 2;

    CSelectUserWnd(std::shared_ptr<stSelectUserParam> param, stSelectUserWndParts parts);
    ~CSelectUserWnd() override;

    // Makes the selector's window over parent (centred, not yet shown); null when no record or no
    // window. The window frees itself.
    static CSelectUserWnd* Open(HWND parent, std::shared_ptr<stSelectUserParam> param,
                                stSelectUserWndParts parts);
    // Shows the selector modally over parent: 6 confirmed, 2 cancelled, 0 when no record or no
    // window. The window frees itself.
    static int Show(HWND parent, std::shared_ptr<stSelectUserParam> param, stSelectUserWndParts parts);

    const CSelectUserChoice& Choice() const { return m_choice; }
    CreatTreeHelper& Trees() { return m_trees; }

    void InitWindow() override;
    void Notify(DuiLib::TNotifyUI& msg) override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
    void OnFinalMessage(HWND hWnd) override;

private:
    class TreeAccess;

    // ISelectChoiceView
    void ItemAdded(const stChosenItem& item) override;
    void ItemRemoved(const std::string& id) override;
    void ChecksChanged(const std::string& id, bool checked) override;
    void Refused(const std::string& text) override;

    template <class T = DuiLib::CControlUI>
    T* Find(const char* name) {
        return static_cast<T*>(m_PaintManager.FindControl(name));
    }
    void ShowTabs();
    void ShowPage(const std::string& page);
    void LoadSessions();
    void LoadRoomMembers();
    void LoadTrees();
    void LoadRooms();
    void LoadFriends();
    void LoadPhoneContacts();
    // A row of kind and id in a source list; null when the list or the skin is missing.
    DuiLib::CControlUI* AddSourceRow(DuiLib::CListUI* list, int kind, const std::string& id,
                                     const std::string& name, const std::string& avatar);
    // The search: the source tab's page again, a search of the stored rows started, the results.
    void ShowSourcePage();
    void StartSearch(const std::string& text);
    void OnSearchText(const std::string& text);
    void OnMemberResults(const std::vector<std::shared_ptr<stMemberSummary>>& members, bool local);
    void OnRoomResults(const std::vector<std::shared_ptr<stMUCRoomInfo>>& rooms);
    void OnPhoneResults(const std::vector<std::shared_ptr<stPhoneContactStruct>>& contacts);
    // The stored live-class members of the page (pages of pageSize from 0) into their section.
    void SearchTavloMembers(const std::string& text, int page, int pageSize);
    // The rows of list whose ids are chosen show checked.
    void CheckChosenRows(const char* list);
    void ShowResultPage(bool local);
    void OnPagingButton(const std::string& name);
    void OnRootDepartments(std::vector<std::shared_ptr<stDepartment>> depts);
    void OnDeptMembers(const stAllMemSummaryDept& result);
    void OnListOption(DuiLib::COptionUI* option);
    void OnTreeBox(DuiLib::CControlUI* box);
    // A click on a row: a list row or room toggles its choice, a department or school opens or
    // closes, a member row toggles its box.
    void OnItemClick(DuiLib::CControlUI* row);
    // The checks asked for since the last time, on every row of their ids.
    void ApplyChecks();
    void RefreshStatus();
    void Confirm();
    int Box(const std::string& text);

    std::shared_ptr<stSelectUserParam> m_param;
    stSelectUserWndParts m_parts;
    CSelectUserChoice m_choice;
    CreatTreeHelper m_trees;
    CTavloTreeHelper m_tavlo;
    bool m_syncing = false;   // checks set by the window raise no choice
    bool m_batching = false;  // a tree row's change: the checks wait for its end
    std::map<std::string, bool> m_pendingChecks;
    std::string m_lastSearchText;  // the text last seen in the box
    std::string m_searchText;      // the running search's
    int m_memberPage = 0;          // 0 after a short stored page: the service starts at 1
    int m_roomPage = 0;
    int m_phonePage = 0;
    int m_tavloPage = 0;  // from 0
};
