// The main window's call page ("电话" tab): the dial pad with its number field, and the account's
// call log, one entry per number with its latest call, the run of missed calls counted in red and a
// button opening the popup of the number's calls. The log is asked anew each time the tab shows,
// then page by page while it holds few entries and when scrolled to its end. Dialling and an entry
// call the number through the call-back service and open the outgoing-call window; the service's
// answer hands the call's id to that window. UI thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CallsLogic/CallLog.h"
#include "Services/ClientServices.h"
#include "WindowParts/PageHost.h"
#include "kernova_records/MeetingRecords.h"

struct stMemberSummary;

class CCallUI : public IWndEventMsgHandler {
public:
    CCallUI(CPageHost& host, const ClientServices& services);
    ~CCallUI() override;

    // The meeting core's answer to the page's records request, on the UI thread; an answer after
    // the page has gone reaches nothing. The object goes after its one answer.
    class COnGetMeetingRecordResult;

    // The program's maker of the page: none without the account and call services.
    static MainWndPageMaker Maker(const ClientServices& services);

    // The boxes over the main window: the reminder box and the call-warning box (text, caption).
    using Box = std::function<void(HWND, const std::string& text, const std::string& caption)>;
    void SetBoxes(Box reminder, Box callWarning);
    // The work area's bottom on the screen (the popup opens above a button near it).
    void SetWorkBottom(std::function<int()> workBottom) { m_workBottom = std::move(workBottom); }

    void InitPage() override;
    LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) override;
    bool Notify(DuiLib::TNotifyUI& msg) override;
    bool OnClick(DuiLib::TNotifyUI& msg) override;

    // The log from its first page; the meeting core's latest meeting records are asked too.
    void QueryVoiceRecords();
    // The meeting records' answer (UI thread): nothing of them is shown here.
    void OnMeetingRecords(const std::vector<CVT::MeetingRecord>& records);
    // A page of call records (MSG_CALL_LOG_PAGE) into the log.
    void AddPage(const VoiceRecordList& page);
    void CallNumber(const std::string& number, const std::string& avatar);
    const CCallLog& Log() const { return m_log; }

private:
    DuiLib::CControlUI* Find(const char* name) const;
    DuiLib::CControlUI* CreateCallLogItem(const stCallLogEntry& entry);
    // The entry's avatar: the member's picture once it is stored, else the default by sex (the
    // picture asked, MSG_CALL_LOG_AVATAR).
    std::string AvatarSpec(const std::string& userId, const std::string& sex);
    void OnAvatarLoaded(const std::string& userId, const std::string& file);
    void OnMemberSummary(const stMemberSummary& member);
    void ShowCount(size_t index);
    // The log's next page when its list is scrolled to the end.
    void LoadMoreOnScroll();
    void OpenDetails(DuiLib::CControlUI* button);
    void TypeKey(const std::string& key);
    void DeleteKey();

    CPageHost& m_host;
    ClientServices m_services;
    CCallLog m_log;
    DuiLib::CRichEditUI* m_number = nullptr;
    DuiLib::CListUI* m_list = nullptr;
    DuiLib::CControlUI* m_emptyTip = nullptr;
    DuiLib::CControlUI* m_dialTip = nullptr;
    Box m_reminder, m_callWarning;
    std::function<int()> m_workBottom;
    DuiLib::CDialogBuilder m_itemBuilder;  // the entry's skin, read once
    bool m_itemRead = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);  // the meeting records' answer finds it
};
