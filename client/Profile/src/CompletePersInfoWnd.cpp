/*
 * Runs the window in which a user completes a profile, from the first combo lists to the request
 * that saves it. InitWindow fills the years and provinces and selects first rows; Notify then
 * fills each dependent list from the choice above it. Submit gathers the controls' texts into a
 * form, lets CollectCompleteProfile turn it into an error or a result, and hands the result to
 * ImproveProfile. The window stays open until MSG_PROFILE_COMPLETION_RESULT arrives. The object
 * deletes itself in OnFinalMessage, so it has to be created with new.
 */
#include "Profile/CompletePersInfoWnd.h"

#include <ctime>

#include "AreaCombos.h"
#include "Common/MsgDefine.h"
#include "Common/NotifyUI.h"
#include "Profile/PersonalInfoServices.h"
#include "ProfileLogic/AreaText.h"
#include "ProfileLogic/CompleteProfile.h"
#include "ProfileLogic/PersonalInfo.h"
#include "Services/AccountService.h"
#include "dui/SelfDeletingWindow.h"
#include "dui/WindowApi.h"
#include "utilix_ui/MessageBox.h"

using namespace DuiLib;

namespace {

constexpr int kCompleteWidth = 385;
constexpr int kCompleteShortHeight = 226;
constexpr int kCompleteTallHeight = 470;

// The linked combos of the address and of the home town.
struct CompleteAreaCombos {
    const char *province, *city, *area;
};
constexpr CompleteAreaCombos kCompleteAddress{"CPI_ad_prvnCmb", "CPI_ad_citycmb", "CPI_ad_areaCmb"};
constexpr CompleteAreaCombos kCompleteHometown{"CPI_ht_prvnCmb", "CPI_ht_citycmb", "CPI_ht_areaCmb"};

// tm_year counts from 1900 and tm_mon from 0: a day in March 2024 gives 124 and 2, so callers add
// 1900 and 1.
struct tm CompleteToday() {
    const time_t now = time(nullptr);
    struct tm tm = {};
    localtime_r(&now, &tm);
    return tm;
}

}  // namespace

CCompletePersInfoWnd::CCompletePersInfoWnd(const ClientServices& services, IPersonalInfoServices& info)
    : WindowImplBase("VeltisCOMPLETEPERSINFOWND", "skin\\completePersInfoWnd.xml", true),
      m_services(services),
      m_info(info) {}

HWND CCompletePersInfoWnd::CreateOver(HWND parent) {
    return CreateSelfDeleting(this, parent, "完善资料", 0x10CF0000, 0x100, 0, 0, kCompleteWidth,
                              kCompleteShortHeight);
}

// A missing control reads as empty text, so Submit cannot tell it from a field left empty.
std::string CCompletePersInfoWnd::Text(const char* name) {
    CControlUI* control = Find(name);
    return control ? control->GetText() : std::string();
}

void CCompletePersInfoWnd::FillCombo(const char* name, const std::vector<std::string>& items) {
    FillComboTexts(static_cast<CComboUI*>(Find(name)), items);
}

void CCompletePersInfoWnd::SelectFirst(const char* name) {
    SelectFirstComboItem(static_cast<CComboUI*>(Find(name)));
}

void CCompletePersInfoWnd::InitWindow() {
    if (auto notify = m_services.notify)
        notify->AddWnd(m_hWnd);
    if (auto* name = static_cast<CEditUI*>(Find("CPI_nameEdt"))) {
        name->SetText(kCompleteNamePlaceholder);
        name->SetTextColor(kCompletePlaceholderColor);
    }
    const std::vector<std::string> provinces = ProvinceNames(m_info.Areas());
    for (const CompleteAreaCombos& combos : {kCompleteAddress, kCompleteHometown}) {
        FillCombo(combos.province, provinces);
        FillCombo(combos.city, {});
        FillCombo(combos.area, {});
    }
    FillCombo("CPI_yearCmb", BirthYearItems(CompleteToday().tm_year + 1900));
    // Year comes before month and month before day, because Notify fills each of these lists from
    // the selection before it. In another order the later list would still have no row to select.
    for (const char* name : {"CPI_yearCmb", "CPI_monthcmb", "CPI_dayCmb", kCompleteAddress.province,
                             "CPI_genderCmb", kCompleteHometown.province})
        SelectFirst(name);
}

void CCompletePersInfoWnd::OnFinalMessage(HWND hwnd) {
    // The handle leaves the notify list before the object goes, so nothing is sent on to a
    // destroyed window. No member may be touched after the delete.
    if (auto notify = m_services.notify)
        notify->RemoveWnd(hwnd);
    WindowImplBase::OnFinalMessage(hwnd);
    delete this;
}

void CCompletePersInfoWnd::Notify(TNotifyUI& msg) {
    CControlUI* sender = msg.pSender;
    const std::string name = sender ? sender->GetName() : std::string();
    if (msg.sType == DUI_MSGTYPE_ITEMSELECT) {
        const struct tm today = CompleteToday();
        const int year = today.tm_year + 1900, month = today.tm_mon + 1;
        // Both triples are tried for every selection. The cascade compares the sender by pointer,
        // so the triple it does not belong to stays as it is, and a sender such as the year combo
        // changes neither.
        for (const CompleteAreaCombos& combos : {kCompleteAddress, kCompleteHometown})
            CascadeAreaCombos(
                m_info.Areas(),
                {static_cast<CComboUI*>(Find(combos.province)), static_cast<CComboUI*>(Find(combos.city)),
                 static_cast<CComboUI*>(Find(combos.area))},
                sender);
        if (name == "CPI_yearCmb") {
            FillCombo("CPI_monthcmb",
                      CompleteMonthItems(LeadingNumber(Text("CPI_yearCmb").substr(0, 4)), year, month));
            // The days depend on year and month together, so the old ones are dropped until a
            // month is chosen again.
            FillCombo("CPI_dayCmb", {});
        } else if (name == "CPI_monthcmb") {
            FillCombo("CPI_dayCmb", CompleteDayItems(LeadingNumber(Text("CPI_yearCmb").substr(0, 4)),
                                                     LeadingNumber(Text("CPI_monthcmb").substr(0, 2)), year,
                                                     month, today.tm_mday));
        }
        return;
    }
    if (name == "CPI_nameEdt" && (msg.sType == DUI_MSGTYPE_SETFOCUS || msg.sType == DUI_MSGTYPE_KILLFOCUS)) {
        auto* edit = static_cast<CEditUI*>(sender);
        if (msg.sType == DUI_MSGTYPE_SETFOCUS) {
            // The placeholder is real text in the edit, not a hint drawn over it. It is taken out
            // on focus and put back only when the field is left empty, and the colour changes with
            // it.
            if (edit->GetText() == kCompleteNamePlaceholder)
                edit->SetText(std::string());
            edit->SetTextColor(kCompleteTextColor);
        } else if (edit->GetText().empty()) {
            edit->SetText(kCompleteNamePlaceholder);
            edit->SetTextColor(kCompletePlaceholderColor);
        }
        return;
    }
    WindowImplBase::Notify(msg);
}

void CCompletePersInfoWnd::Expand(bool expanded) {
    if (auto* tab = static_cast<CTabLayoutUI*>(Find("expandTab")))
        tab->SelectItem(expanded ? 1 : 0);
    // SWP_NOMOVE makes the 0, 0 position meaningless: only the height changes, 226 with page 0 and
    // 470 with page 1.
    SetWindowPos(m_hWnd, nullptr, 0, 0, kCompleteWidth, expanded ? kCompleteTallHeight : kCompleteShortHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CCompletePersInfoWnd::OnClick(TNotifyUI& msg) {
    const std::string name = msg.pSender ? msg.pSender->GetName() : std::string();
    if (name == "CPI_submitBtn")
        Submit();
    else if (name == "fillinBtn")
        Expand(true);
    else if (name == "notFillinBtn")
        Expand(false);
    else
        WindowImplBase::OnClick(msg);
}

void CCompletePersInfoWnd::Submit() {
    if (!m_services.account || !m_services.account->IsOnline()) {
        NimbrelMessageBox(kCardOfflineText, GetActiveWindow(), "提示", 0);
        return;
    }
    // The fields are read whichever page is shown. An untouched name edit passes on its
    // placeholder text, and a missing gender combo leaves the form's default index.
    CompleteProfileForm form;
    form.name = Text("CPI_nameEdt");
    if (auto* gender = static_cast<CComboUI*>(Find("CPI_genderCmb")))
        form.genderIndex = gender->GetCurSel();
    form.year = Text("CPI_yearCmb");
    form.month = Text("CPI_monthcmb");
    form.day = Text("CPI_dayCmb");
    form.province = Text(kCompleteAddress.province);
    form.city = Text(kCompleteAddress.city);
    form.area = Text(kCompleteAddress.area);
    form.detail = Text("CPI_detkAdrsEdt");
    form.htProvince = Text(kCompleteHometown.province);
    form.htCity = Text(kCompleteHometown.city);
    form.htArea = Text(kCompleteHometown.area);
    form.school = Text("CPI_school");
    const CompleteProfileResult result = CollectCompleteProfile(form);
    // On an error the window keeps its contents, so the user can correct them and submit again.
    if (!result.error.empty()) {
        NimbrelMessageBox(result.error, m_hWnd, "提示", 0);
        return;
    }
    m_info.ImproveProfile(result.info);
}

LRESULT CCompletePersInfoWnd::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled) {
    if (msg == MSG_PROFILE_COMPLETION_RESULT) {
        ::PostMessage(m_hWnd, WM_CLOSE, 0, 0);
        handled = TRUE;
        return 0;
    }
    return WindowImplBase::HandleCustomMessage(msg, wParam, lParam, handled);
}
