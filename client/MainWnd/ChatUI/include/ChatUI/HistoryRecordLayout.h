// The history panel of a chat page ("HistoryRecordLayout"): the conversation's stored messages page
// by page (page 0 the newest 50), by category (all, files, workshop), searched by keyword and
// placed at a date chosen in the history calendar.
// Pages are read from the chat service once and kept until the panel is reset; their elements are
// built by the chat pages' builder. UI thread only.
#pragma once

#include <string>

#include "Services/ClientServices.h"
#include "dui/UIlib.h"

class CChatUI;

class CHistoryRecordLayout : public DuiLib::CVerticalLayoutUI {
public:
    static constexpr UINT kFirstLoadTimer = 8260;
    static constexpr UINT kFirstLoadMs = 200;
    static constexpr UINT_PTR kNotLoaded = 404;

    explicit CHistoryRecordLayout(const ClientServices& services);
    const char* GetClass() const override;
    void DoEvent(DuiLib::TEventUI& event) override;

    // builder builds the pages' elements; owner: the main window (the calendar's owner); callback:
    // the main window's builder callback the pages are built with.
    void Attach(CChatUI* builder, HWND owner, DuiLib::IDialogBuilderCallback* callback);

    // The conversation (bare JID) the panel reads.
    void SetConversation(const std::string& conversation) { m_conversation = conversation; }
    const std::string& Conversation() const { return m_conversation; }
    // Prepares the panel for its conversation: no page kept, today's date, all records, the first
    // page read after a short while.
    void Reset();
    // Shows page index (-1: the kind's current one) of the kind, reading it when it is not yet.
    void CreatePage(int kind, int index);
    void ShowNextPage();   // newer
    void ShowPrevPage();   // older
    void ShowLastPage();   // the newest
    void ShowFirstPage();  // the oldest
    // A search for the keyword; an empty one leaves the search.
    void Search(const std::string& keyword);
    // The page of the date ("%d-%d-%d"), its first time item of that day 200 px below the top.
    void GoToDate(const std::string& date);
    void OpenCalendar();
    void SetPageInfo(int number, int count);
    // The category of the selected option: -1 all, 3 files, 11 workshop.
    int GetCategory();
    // The text of the keyword box.
    std::string KeywordText();
    // The kind shown (the kind tab's item), -1 without the tab.
    int ShownKind();

private:
    DuiLib::CControlUI* Find(const char* name);
    DuiLib::CTabLayoutUI* KindTab();
    DuiLib::CTabLayoutUI* PagesOf(int kind);
    void ShowEmptyKind(int kind);
    void EnableCalendar(bool on);
    bool IsOptionSelected(const char* name);

    ClientServices m_services;
    CChatUI* m_builder = nullptr;
    HWND m_owner = nullptr;
    DuiLib::IDialogBuilderCallback* m_callback = nullptr;
    std::string m_keyword;
    std::string m_conversation;
};
