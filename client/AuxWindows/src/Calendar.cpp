#include "AuxWindows/Calendar.h"

#include "Services/ChatService.h"

using namespace DuiLib;

CCalendar::CCalendar(HWND owner, IChatService* chat, std::string conversation, SYSTEMTIME initial, int filter,
                     std::string search)
    : CNmMenu("VeltisCALENDAR", "skin\\calendar.xml", owner),
      m_chat(chat),
      m_shown{initial.wYear, initial.wMonth},
      m_initial(initial),
      m_conversation(std::move(conversation)),
      m_filter(filter),
      m_search(std::move(search)) {}

void CCalendar::InitWindow() {
    POINT cursor{};
    GetCursorPos(&cursor);
    RECT rc{};
    GetWindowRect(GetHWND(), &rc);
    // the bottom-left corner at the pointer
    MoveWindow(GetHWND(), cursor.x, cursor.y - (rc.bottom - rc.top), rc.right - rc.left, rc.bottom - rc.top,
               FALSE);
    Fill();
}

void CCalendar::Fill() {
    if (CControlUI* title = m_PaintManager.FindControl("BTN_DATE"))
        title->SetText(CalendarTitle(m_shown));
    std::map<int, int> counts;
    if (m_chat) {
        auto range = MonthRange(m_shown);
        counts = m_chat->MessageCountsByDay(m_conversation, range.first, range.second, m_filter, m_search);
    }
    std::vector<stCalendarCell> cells =
        FillMonth(m_shown, counts, m_initial.wYear, m_initial.wMonth, m_initial.wDay);
    auto* grid = static_cast<CContainerUI*>(m_PaintManager.FindControl("ContainerUI3"));
    if (!grid)
        return;
    int cell = 0;
    for (int i = 0; i < grid->GetCount() && cell < kCalendarCells; ++i) {
        auto* option = static_cast<COptionUI*>(grid->GetItemAt(i)->GetInterface("Option"));
        if (!option || option->GetName().rfind("OptionUI", 0) != 0)
            continue;
        const stCalendarCell& c = cells[cell++];
        option->Selected(false, false);
        option->SetText(c.text);
        option->SetUserData(c.userData);
        option->SetEnabled(c.enabled);
        if (c.selected)
            option->Selected(true, false);
    }
}

void CCalendar::OnClick(TNotifyUI& msg) {
    const std::string& name = msg.pSender->GetName();
    if (name == "BTN_PRE_YEAR" || name == "BTN_NEXT_YEAR" || name == "BTN_PRE_MONTH" ||
        name == "BTN_NEXT_MONTH") {
        m_shown = name == "BTN_PRE_YEAR"    ? PrevYear(m_shown)
                  : name == "BTN_NEXT_YEAR" ? NextYear(m_shown)
                  : name == "BTN_PRE_MONTH" ? PrevMonth(m_shown)
                                            : NextMonth(m_shown);
        Fill();
        return;
    }
    if (name.rfind("OptionUI", 0) == 0) {
        PostPayloadMessage<MSG_CALENDAR_DATE_CHOSEN>(
            m_owner, std::make_unique<std::string>(msg.pSender->GetUserData()));
        Close(1);
        return;
    }
    CNmMenu::OnClick(msg);
}
