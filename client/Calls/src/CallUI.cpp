#include "Calls/CallUI.h"

#include <ctime>

#include "Calls/CallBoxes.h"
#include "Calls/CallingUpWnd.h"
#include "Common/MsgPayloads.h"
#include "Services/AccountModulePayloads.h"
#include "Services/AccountService.h"
#include "Services/CallService.h"
#include "Services/ClientWindows.h"
#include "Services/OrgService.h"
#include "dui/RichEditUI.h"
#include "dui/WindowApi.h"
#include "win/WinUser.h"

using namespace DuiLib;

namespace {

constexpr int kCallSwitchPage = 7;
constexpr int kCallHeadPage = 6;
constexpr int kEmptyRightPage = 3;
constexpr DWORD kMissedColor = 0xFFFF0000;

void Select(CControlUI* tab, int page) {
    if (auto* t = dynamic_cast<CTabLayoutUI*>(tab))
        t->SelectItem(page);
}

CControlUI* Sub(CControlUI* item, const char* name) {
    CPaintManagerUI* manager = item ? item->GetManager() : nullptr;
    return manager ? manager->FindSubControlByName(item, name) : nullptr;
}

int WorkAreaBottom() {
    RECT work{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    return work.bottom;
}

}  // namespace

CCallUI::CCallUI(CPageHost& host, const ClientServices& services)
    : m_host(host),
      m_services(services),
      m_reminder(NimbrelCallBoxes().reminder),
      m_callWarning(NimbrelCallBoxes().callWarning),
      m_workBottom(&WorkAreaBottom) {}

CCallUI::~CCallUI() { m_host.Remove(this); }

MainWndPageMaker CCallUI::Maker(const ClientServices& services) {
    return [services](CPageHost& host) -> std::unique_ptr<IWndEventMsgHandler> {
        if (!services.account || !services.calls)
            return nullptr;
        return std::make_unique<CCallUI>(host, services);
    };
}

void CCallUI::SetBoxes(Box reminder, Box callWarning) {
    m_reminder = std::move(reminder);
    m_callWarning = std::move(callWarning);
}

CControlUI* CCallUI::Find(const char* name) const {
    return m_host.Manager() ? m_host.Manager()->FindControl(name) : nullptr;
}

void CCallUI::InitPage() {
    if (auto* page = dynamic_cast<CContainerUI*>(Find("callPage"))) {
        CDialogBuilder builder;
        builder.Create("CallPage.xml", nullptr, nullptr, m_host.Manager(), page);
    }
    m_number = dynamic_cast<CRichEditUI*>(Find("dial_numEdt"));
    m_list = dynamic_cast<CListUI*>(Find("list_calllog"));
    m_emptyTip = Find("nocalllogTip");
    m_dialTip = Find("dial_Tips");
    if (m_number)
        m_number->SetEventMask(m_number->GetEventMask() | ENM_CHANGE);
    m_host.SetSlot(MainWndSlot::Calls, this);
}

void CCallUI::QueryVoiceRecords() {
    if (m_list)
        m_list->RemoveAll();
    if (m_emptyTip)
        m_emptyTip->SetVisible(true);
    m_log.Clear();
    m_services.calls->QueryCallLog("");
}

LRESULT CCallUI::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM, BOOL* handled) {
    *handled = TRUE;
    switch (msg) {
    case MSG_CALL_LOG_PAGE:
        if (std::unique_ptr<VoiceRecordList> page = TakeMessagePayload<MSG_CALL_LOG_PAGE>(wParam))
            AddPage(*page);
        return 0;
    case MSG_CALL_REQUEST_RESULT: {
        std::unique_ptr<stCallAnswer> answer = TakeMessagePayload<MSG_CALL_REQUEST_RESULT>(wParam);
        HWND calling = FindWindow(CCallingUpWnd::kClassName, nullptr);
        if (answer && answer->code == 1 && calling)
            PostPayloadMessage<MSG_CALL_ID>(calling, std::make_unique<std::string>(answer->text));
        return 0;
    }
    case MSG_CALL_PAGE_INTERNAL:
        // the call-warning box's "去设置": the settings, where the paying account is chosen
        PostMessage(m_host.Window(), MSG_SETTINGS_REQUEST, 0, 0);
        return 0;
    default: *handled = FALSE; return 0;
    }
}

void CCallUI::AddPage(const VoiceRecordList& page) {
    const CCallLog::Change change = m_log.AddPage(page);
    if (!change.handled || !m_list)
        return;
    if (!change.added.empty() && m_emptyTip)
        m_emptyTip->SetVisible(false);
    for (size_t index : change.added)
        if (CControlUI* item = CreateCallLogItem(m_log.Entries()[index]))
            m_list->Add(item);
    for (size_t index : change.recounted)
        ShowCount(index);
    if (change.askNext)
        m_services.calls->QueryCallLog(m_log.LastTag());
}

CControlUI* CCallUI::CreateCallLogItem(const stCallLogEntry& entry) {
    CControlUI* item = m_itemRead
                           ? m_itemBuilder.Create(nullptr, m_host.Manager())
                           : m_itemBuilder.Create("calllog_item.xml", nullptr, nullptr, m_host.Manager());
    if (!item)
        return nullptr;
    m_itemRead = true;
    const stVoiceRecord& r = entry.latest;
    item->SetName(r.phone);
    item->SetUserData(r.phone);
    item->SetTag(entry.missedRun ? 1 : 0);
    if (auto* avatar = dynamic_cast<CButtonUI*>(Sub(item, "userAvatar"))) {
        std::string spec = CallLogAvatarSpec("", r.sex);
        if (auto member =
                r.avatar.empty() || !m_services.org ? nullptr : m_services.org->FindMember(r.avatar))
            spec = m_services.org->MemberAvatarAttr(*member, false);
        avatar->SetUserData(r.avatar);
        avatar->SetNormalImage(spec);
    }
    if (auto* name = dynamic_cast<CLabelUI*>(Sub(item, "userName"))) {
        name->SetText(r.name.empty() ? r.phone : r.name);
        name->SetAutoCalcWidth(true);
    }
    if (CControlUI* count = Sub(item, "count"))
        count->SetTag(static_cast<UINT_PTR>(entry.count));
    if (auto* state = dynamic_cast<CLabelUI*>(Sub(item, "callState"))) {
        state->SetText(CallStateText(r.state, r.duration));
        if (IsMissedCall(r))
            state->SetTextColor(kMissedColor);
    }
    if (CControlUI* time = Sub(item, "datetime"))
        time->SetText(CallLogTime(r.time, std::time(nullptr)));
    if (CControlUI* details = Sub(item, "callDetail"))
        details->SetUserData(r.phone);
    return item;
}

void CCallUI::ShowCount(size_t index) {
    const stCallLogEntry& entry = m_log.Entries()[index];
    CControlUI* item = m_list ? m_list->GetItemAt(static_cast<int>(index)) : nullptr;
    if (CControlUI* count = Sub(item, "count")) {
        count->SetTag(static_cast<UINT_PTR>(entry.count));
        count->SetText(MissedCountText(entry));
    }
}

void CCallUI::CallNumber(const std::string& number, const std::string& avatar) {
    const HWND owner = m_host.Window();
    const stCallUpPlan plan = PlanNumberCall(number, avatar, *m_services.account, *m_services.calls, owner);
    ShowCallUpPlan(plan, m_services.windows, owner, {m_reminder, m_callWarning}, GetActiveWindow());
}

void CCallUI::TypeKey(const std::string& key) {
    if (!m_number)
        return;
    if (!m_number->IsFocused())
        m_number->SetFocus();
    if (key.size() != 1 || key[0] < '0' || key[0] > '9')
        return;  // "*" and "#" enter nothing
    long start = 0, end = 0;
    m_number->GetSel(start, end);
    if (start != end) {
        m_number->ReplaceSel(key, true);
        return;
    }
    if (std::optional<std::string> text = TypeDialKey(m_number->GetText(), key)) {
        m_number->SetText(*text);
        m_number->SetSel(-1, -1);
    }
}

void CCallUI::DeleteKey() {
    if (!m_number)
        return;
    long start = 0, end = 0;
    m_number->GetSel(start, end);
    if (start != end) {
        m_number->Clear();
        return;
    }
    std::string text = m_number->GetText();
    if (!text.empty()) {
        text.pop_back();  // digits only: one byte each
        m_number->SetText(text);
        m_number->SetSel(-1, -1);
    }
}

void CCallUI::OpenDetails(CControlUI* button) {
    CControlUI* item = button;
    while (item && item->GetParent() != nullptr && !dynamic_cast<CListContainerElementUI*>(item))
        item = item->GetParent();
    if (!item || !m_services.windows)
        return;
    RECT rc = button->GetPos();
    POINT topLeft{rc.left, rc.top}, bottomRight{rc.right, rc.bottom};
    ClientToScreen(m_host.Window(), &topLeft);
    ClientToScreen(m_host.Window(), &bottomRight);
    const stPopupPlace place =
        PlaceCallDetails(RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}, m_workBottom());
    CControlUI* name = Sub(item, "userName");
    auto* avatar = dynamic_cast<CButtonUI*>(Sub(item, "userAvatar"));
    const std::string number = button->GetUserData();
    m_services.windows->OpenCallDetails(m_host.Window(), place.x, place.y, name ? name->GetText() : number,
                                        number, avatar ? avatar->GetNormalImage() : std::string(),
                                        place.below);
    m_services.calls->QueryCallDetails(number, "");
}

bool CCallUI::OnClick(TNotifyUI& msg) {
    CControlUI* sender = msg.pSender;
    if (!sender)
        return false;
    const std::string& name = sender->GetName();
    if (name == "dial_Btn") {
        TypeKey(sender->GetUserData());
        return true;
    }
    if (name == "dial_delBtn") {
        DeleteKey();
        return true;
    }
    if (name == "dial_callBtn") {
        const std::string number = m_number ? m_number->GetText() : std::string();
        if (m_number)
            m_number->SetText("");
        CallNumber(number, "");
        return true;
    }
    if (name == "callDetail") {
        OpenDetails(sender);
        return true;
    }
    return false;
}

bool CCallUI::Notify(TNotifyUI& msg) {
    CControlUI* sender = msg.pSender;
    if (!sender)
        return false;
    const std::string& name = sender->GetName();
    if (msg.sType == "selectchanged" && name == "calls") {
        auto* option = dynamic_cast<COptionUI*>(sender);
        if (!option || !option->IsSelected())
            return false;
        Select(Find("switch"), kCallSwitchPage);
        Select(Find("tabHeadMiddle"), kCallHeadPage);
        Select(Find("right"), kEmptyRightPage);
        QueryVoiceRecords();
        return true;
    }
    if (msg.sType == "textchanged" && sender == m_number) {
        if (m_dialTip)
            m_dialTip->SetVisible(m_number->GetText().empty());
        return true;
    }
    if (msg.sType == "scroll" && m_list && sender == m_list->GetVerticalScrollBar()) {
        if (m_log.WantsNextOnScroll(m_list->GetScrollPos().cy, m_list->GetScrollRange().cy))
            m_services.calls->QueryCallLog(m_log.LastTag());
        return true;
    }
    if (msg.sType == "itemselect" && sender == m_list) {
        CControlUI* item = m_list->GetCurSel() >= 0 ? m_list->GetItemAt(m_list->GetCurSel()) : nullptr;
        if (!item)
            return true;
        CControlUI* details = Sub(item, "callDetail");
        auto* avatar = dynamic_cast<CButtonUI*>(Sub(item, "userAvatar"));
        const std::string number = details ? details->GetUserData() : std::string();
        const std::string image = avatar ? avatar->GetNormalImage() : std::string();
        m_list->SelectItem(-1);
        CallNumber(number, image);
        return true;
    }
    return false;
}
