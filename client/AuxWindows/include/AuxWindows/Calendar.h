// The history calendar (only days with records can be chosen; a choice posts MSG_CALENDAR_DATE_CHOSEN
// with the date to the history page) and the call-record popup (the calls with one number, grouped
// by day, more pages loaded at the bottom). Both close when they lose the focus. UI thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AuxWindows/MenuPayloads.h"
#include "nmmenu/NmMenu.h"
#include "AuxWindowsLogic/Calendar.h"

class CNotifyUI;
class IChatService;

class CCalendar : public CNmMenu {
public:
    // chat: where the days' records are counted (none without it).
    CCalendar(HWND owner, IChatService* chat, std::string conversation, SYSTEMTIME initial, int filter,
              std::string search);

    void InitWindow() override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    stYearMonth Shown() const { return m_shown; }

private:
    void Fill();

    IChatService* m_chat;
    stYearMonth m_shown;
    SYSTEMTIME m_initial;
    std::string m_conversation;
    int m_filter;
    std::string m_search;
};

class CCallLogListMenu : public DuiLib::WindowImplBase {
public:
    // nextPage(number, last record id): asks the account module for the next page of the user's calls
    // with that number; the page arrives as MSG_CALL_RECORDS.
    using NextPage = std::function<void(const std::string& number, const std::string& lastId)>;
    // notify: where the menu registers for the pages' broadcast (null: nowhere).
    CCallLogListMenu(NextPage nextPage, std::string name, std::string number, std::string avatar, bool below,
                     CNotifyUI* notify);

    void InitWindow() override;
    void Notify(DuiLib::TNotifyUI& msg) override;
    // Adds a page of records (a page already shown is ignored); now is the current time.
    void AddPage(const std::vector<stCallRecord>& page, int64_t now);

protected:
    void OnFinalMessage(HWND hWnd) override;
    LRESULT OnKillFocus(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

private:
    void AddHeader(int64_t t, int64_t now);
    NextPage m_nextPage;
    std::string m_name, m_number, m_avatar;
    bool m_below;
    CNotifyUI* m_notify;
    DuiLib::CListUI* m_list = nullptr;
    DuiLib::CDialogBuilder m_itemBuilder;
};
