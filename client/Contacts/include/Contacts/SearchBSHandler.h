// The search page of the main window ("searchPage", page 3 of "switch"): the search box
// ("searchEdit") starts a search 200 ms after the last key stroke; five sections show members
// with a conversation, organisation members (the store's pages, then the service's), rooms, phone
// contacts and live-class members, each paged by its more button. It fills the main window's
// search slot (0xA135, 0xA121, 0xA092, 0xA093, 0xA091). Its decisions are in
// ContactsLogic/SearchLogic.h. UI thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ContactsLogic/SearchLogic.h"
#include "Records/ContactRecords.h"
#include "Records/LiveClassRecords.h"
#include "Records/MemberRecords.h"
#include "Records/RoomRecords.h"
#include "Services/ClientServices.h"
#include "WindowParts/PageHost.h"

class CSearchBSHandler : public IWndEventMsgHandler {
public:
    CSearchBSHandler(CPageHost& host, const ClientServices& services);
    ~CSearchBSHandler() override;

    // The program's maker of the page: none without the search service.
    static MainWndPageMaker Maker(const ClientServices& services);

    void InitPage() override;
    LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) override;
    bool Notify(DuiLib::TNotifyUI& msg) override;
    bool OnClick(DuiLib::TNotifyUI& msg) override;

    void StartSearch(const std::string& text);
    void SearchTavloMembers(const std::string& text, int page, int pageSize);
    std::string HighlightKeyword(const std::string& name) const;

private:
    using Members = std::vector<std::shared_ptr<stMemberSummary>>;
    enum Section { kRecent, kContacts, kRooms, kPhones, kLiveClass, kSectionCount };

    void ShowRecentContactResults(const Members* list);
    void ShowContactResults(const Members* list, bool local);
    void ShowMucRoomResults(const std::vector<std::shared_ptr<stMUCRoomInfo>>* list);
    void ShowPhoneContactResults(const std::vector<std::shared_ptr<stPhoneContactStruct>>* list);
    void AddMemberRows(const Members& list, Section section);
    DuiLib::CListContainerElementUI* MemberRow(const stMemberSummary& member);
    DuiLib::CListContainerElementUI* BuildRow(const char* skin);
    void MarkFinished(Section section);
    void SetHeights(Section section);
    void ShowSection(Section section) const;
    bool ListHas(Section section, const std::string& userData) const;
    bool AllListsEmpty() const;
    void ResetLists(std::initializer_list<Section> sections);
    void LeaveSearchPage();
    int Tag(Section section) const;
    void SetTag(Section section, int page);
    void QueueStoreSearch(StoreSearch which, Section section);
    DuiLib::CControlUI* Find(const char* name) const;

    CPageHost& m_host;
    ClientServices m_services;
    CSearchTyping m_typing;
    DuiLib::CTabLayoutUI* m_resultTab = nullptr;
    DuiLib::CControlUI* m_edit = nullptr;
    DuiLib::CContainerUI* m_sections[kSectionCount] = {};
    DuiLib::CListUI* m_lists[kSectionCount] = {};
    DuiLib::CControlUI* m_moreButtons[kSectionCount] = {};
    DuiLib::CTabLayoutUI* m_localTab = nullptr;
    DuiLib::CTabLayoutUI* m_contactPaging = nullptr;
    DuiLib::CControlUI* m_searchButton = nullptr;
    DuiLib::CControlUI* m_returnButton = nullptr;
    int m_pageBeforeSearch = 0;  // of "switch"
};
