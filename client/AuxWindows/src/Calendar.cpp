#include "AuxWindows/Calendar.h"

#include <ctime>

#include "Common/NotifyUI.h"
#include "Services/ChatService.h"
#include "utilix/TimeUtil.h"

using namespace DuiLib;

namespace {
constexpr char kTimeLayout[] = "%4d%2d%2d%2d%2d%2d";
}  // namespace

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

CCallLogListMenu::CCallLogListMenu(NextPage nextPage, std::string name, std::string number,
                                   std::string avatar, bool below, CNotifyUI* notify)
    : WindowImplBase("CallLogListMenu", "skin\\CallLogMenu.xml", true),
      m_nextPage(std::move(nextPage)),
      m_name(std::move(name)),
      m_number(std::move(number)),
      m_avatar(std::move(avatar)),
      m_below(below),
      m_notify(notify) {}

void CCallLogListMenu::InitWindow() {
    m_list = static_cast<CListUI*>(m_PaintManager.FindControl("CallLogList"));
    if (CControlUI* c = m_PaintManager.FindControl("userName"))
        c->SetText(m_name);
    if (CControlUI* c = m_PaintManager.FindControl("phoneNum"))
        c->SetText(m_number);
    if (CControlUI* c = m_PaintManager.FindControl("userAvatar"))
        if (!m_avatar.empty())
            c->SetBkImage(m_avatar);
    if (CControlUI* bg = m_PaintManager.FindControl("bg"))
        bg->SetBkImage(m_below ? "Dial\\call_up.png" : "Dial\\call_donw.png");
    if (CNotifyUI* notify = m_notify)
        notify->AddWnd(GetHWND());
}

void CCallLogListMenu::AddHeader(int64_t t, int64_t now) {
    auto* label = new CLabelUI;
    label->SetFixedHeight(24);
    label->SetAttribute("textpadding", "15,0,0,0");
    label->SetTextColor(0xFFC2C2C2);
    label->SetText(CallDayHeader(t, now));
    m_list->Add(label);
}

void CCallLogListMenu::AddPage(const std::vector<stCallRecord>& page, int64_t now) {
    if (!m_list)
        return;
    if (!page.empty() && m_PaintManager.FindSubControlByName(m_list, page.front().id))
        return;  // shown already
    int64_t last = 0;
    if (m_list->GetCount() > 0)
        last = static_cast<int64_t>(m_list->GetItemAt(m_list->GetCount() - 1)->GetTag());
    bool first = true;
    for (const stCallRecord& r : page) {
        int64_t t = StringToTimeStamp(kTimeLayout, r.startTime.c_str());
        if (first && m_list->GetCount() == 0)
            AddHeader(t, now);
        else if (m_list->GetCount() > 1 && !SameLocalDay(t, last)) {
            auto* line = new CControlUI;
            line->SetFixedHeight(1);
            line->SetBkColor(0xFFC2C2C2);
            m_list->Add(line);
            AddHeader(t, now);
        }
        first = false;
        CControlUI* item =
            m_itemBuilder.Create("skin\\calllog_menu_item.xml", nullptr, this, &m_PaintManager);
        if (!item)
            continue;
        item->SetName(r.id);
        item->SetTag(static_cast<UINT_PTR>(t));
        m_list->Add(item);
        if (CControlUI* c = m_PaintManager.FindSubControlByName(item, "startTime"))
            c->SetText(GetTimeStr(t, "%H:%M"));
        bool missed = false;
        if (auto* c = static_cast<CLabelUI*>(m_PaintManager.FindSubControlByName(item, "callType"))) {
            c->SetText(CallTypeText(r, &missed));
            if (missed)
                c->SetTextColor(0xFFFF0000);
        }
        if (r.duration != 0)
            if (CControlUI* c = m_PaintManager.FindSubControlByName(item, "holdTime"))
                c->SetText(CallDurationText(r.duration));
        last = t;
    }
}

void CCallLogListMenu::Notify(TNotifyUI& msg) {
    if (msg.sType == "scroll" && m_list && m_nextPage && msg.pSender == m_list->GetVerticalScrollBar()) {
        SIZE pos = m_list->GetScrollPos();
        SIZE range = m_list->GetScrollRange();
        if (pos.cy == range.cy && m_list->GetCount() > 0)
            m_nextPage(m_number, m_list->GetItemAt(m_list->GetCount() - 1)->GetName());
    }
    WindowImplBase::Notify(msg);
}

LRESULT CCallLogListMenu::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    if (uMsg == MSG_CALL_RECORDS) {
        if (auto page = TakeMessagePayload<MSG_CALL_RECORDS>(wParam); page && *page)
            AddPage(**page, time(nullptr));
        bHandled = TRUE;
        return 0;
    }
    return WindowImplBase::HandleCustomMessage(uMsg, wParam, lParam, bHandled);
}

LRESULT CCallLogListMenu::OnKillFocus(UINT, WPARAM, LPARAM, BOOL& bHandled) {
    Close(1);
    bHandled = FALSE;
    return 0;
}

void CCallLogListMenu::OnFinalMessage(HWND hWnd) {
    if (CNotifyUI* notify = m_notify)
        notify->RemoveWnd(hWnd);
    WindowImplBase::OnFinalMessage(hWnd);
    delete this;
}
