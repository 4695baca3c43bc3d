/*
 * Shows a member's card and, for the user's own card, lets it be edited in place. InitWindow asks
 * for the profile and sets the areas as far as they are known; later messages reach
 * HandleCustomMessage, where ShowMemberProfile fills the labels. EnterEditMode copies labels and
 * stored raw values into the editors, Save collects them into m_modify, and ApplyModifyInfo brings
 * the labels up to date when the save is reported. Editor tags separate the user's changes from
 * the program's, so code that fills an editor clears its tag afterwards. The object deletes itself
 * in OnFinalMessage.
 */
#include "Profile/PersonalInfoWnd.h"

#include <ctime>

#include "AreaCombos.h"

#include <QTextEdit>

#include "Calls/CallBoxes.h"
#include "Common/MsgPayloads.h"
#include "Records/MenuRecords.h"
#include "Records/OrgRecords.h"
#include "Profile/PersonalInfoServices.h"
#include "Common/Age.h"
#include "ProfileLogic/AreaText.h"
#include "ProfileLogic/PersonalInfo.h"
#include "Common/IClientCore.h"
#include "Common/NotifyUI.h"
#include "Services/AccountService.h"
#include "Services/ClientWindows.h"
#include "Services/OrgService.h"
#include "WindowParts/WindowHelpers.h"
#include "dui/RichEditUI.h"
#include "dui/WindowApi.h"
#include "utilix_ui/MessageBox.h"

using namespace DuiLib;

namespace {

// The change mark an editor carries in its tag: set by the user, cleared by the program.
constexpr UINT_PTR kCardEditorChanged = 1;

struct CardToday {
    int year, month, day;
};

CardToday CardTodayNow() {
    const time_t now = time(nullptr);
    struct tm tm = {};
    localtime_r(&now, &tm);
    // localtime_r gives years since 1900 and months from 0: 124, 2 and 5 become 2024, 3 and 5.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

// Typing into a rich-edit editor goes on after its text, as in a line edit.
void CaretToEnd(CControlUI* editor) {
    if (auto* edit = dynamic_cast<CRichEditUI*>(editor))
        edit->SetSel(-1, -1);
}

}  // namespace

// m_profileId starts as the opening id, which may be a mobile number. It is known to be a profile
// id only after ShowMemberProfile has replaced it.
CPersonalInfoWnd::CPersonalInfoWnd(const std::string& openingId, bool byProfileId, bool own,
                                   const ClientServices& services, IPersonalInfoServices& info)
    : WindowImplBase("VeltisPERSONALINFOWND", "skin\\member_info.xml", true),
      m_openingId(openingId),
      m_byProfileId(byProfileId),
      m_own(own),
      m_profileId(openingId),
      m_services(services),
      m_info(info) {}

void CPersonalInfoWnd::SetText(const char* name, const std::string& text) {
    if (CControlUI* control = Find(name))
        control->SetText(text);
}

void CPersonalInfoWnd::SetVisible(const char* name, bool visible) {
    if (CControlUI* control = Find(name))
        control->SetVisible(visible);
}

// Empty without an account service, in which case no loaded profile is taken for the user's own.
std::string CPersonalInfoWnd::OwnUserPart() const {
    return m_services.account ? JidUserPart(m_services.account->OwnJid()) : std::string();
}

void CPersonalInfoWnd::InitWindow() {
    if (auto notify = m_services.notify)
        notify->AddWnd(m_hWnd);
    const bool secretary = m_openingId == kSecretaryCardId;
    if (secretary)
        m_info.RequestSecretaryProfile(m_hWnd);
    else
        m_info.RequestProfile(m_hWnd, m_byProfileId ? "profileid" : "mobile", m_openingId);
    // The secretary's name and picture are fixed, so they are shown at once instead of waiting for
    // the answer.
    if (secretary) {
        if (CControlUI* photo = Find("photo"))
            photo->SetForeImage("file='icon_sec.png'");
        SetText("userName", kSecretaryCardName);
    }
    // A first guess from the opening id alone. ShowMemberProfile and MSG_SAME_ORG_RESULT change
    // the areas once more is known.
    const CardAreas areas =
        InitialCardAreas(m_openingId, m_byProfileId, m_own, OwnUserPart(), m_info.IsContactId(m_openingId));
    if (auto* tab = static_cast<CTabLayoutUI*>(Find("InfoTab")))
        tab->SelectItem(0);
    if (auto* bar = static_cast<CTabLayoutUI*>(Find("toolBar")))
        bar->SelectItem(areas.toolBarPage);
    SetVisible("work", areas.work == CardAreas::Work::Shown);
    // Whether the two share an organization is not known yet, so the work area stays hidden until
    // MSG_SAME_ORG_RESULT brings the answer.
    if (areas.work == CardAreas::Work::Ask)
        m_info.IsInSameOrgAsync(m_openingId, m_hWnd);
    SetVisible("chatHimArea", areas.chat);
    SetVisible("smsArea", areas.sms);
    SetVisible("MeetingArea", areas.meeting);
    // the add area shows once the profile tells that he is not a contact
    SetVisible("addArea", false);
    // the editors tell their changes, and their right button opens the text menu
    for (const char* name : {"SchoolEdt", "AdressEdt"})
        if (auto* edit = dynamic_cast<CRichEditUI*>(Find(name))) {
            // A rich edit reports text changes only with ENM_CHANGE in its mask. Without it Notify
            // would never mark these two editors, and Save would take them as unchanged.
            edit->SetEventMask(edit->GetEventMask() | ENM_CHANGE);
            if (QTextEdit* view = edit->GetTextEdit()) {
                view->setContextMenuPolicy(Qt::CustomContextMenu);
                // The view is also the context object, so the connection ends with it. For a
                // scroll area Qt gives the point in viewport coordinates, which is why it is
                // mapped from the viewport and not from the view.
                QObject::connect(view, &QWidget::customContextMenuRequested, view,
                                 [this, edit, view](const QPoint& at) {
                                     const QPoint screen = view->viewport()->mapToGlobal(at);
                                     OpenTextMenu(edit, POINT{screen.x(), screen.y()});
                                 });
            }
        }
    // Fires once: the WM_TIMER branch stops the timer before it brings the window to the front.
    SetTimer(m_hWnd, kBringToTopTimer, 100);
    // The years are filled here once; months and days follow from the selections made in edit
    // mode.
    FillCombo("birYear", BirthYearItems(CardTodayNow().year));
}

void CPersonalInfoWnd::OnFinalMessage(HWND hwnd) {
    // Timer and notify entry both refer to this window handle, so they go before the object does.
    // Nothing may use a member after the delete at the end.
    KillTimer(hwnd, kBringToTopTimer);
    if (auto notify = m_services.notify)
        notify->RemoveWnd(hwnd);
    WindowImplBase::OnFinalMessage(hwnd);
    delete this;
}

// No flag is kept for the mode: page 1 of InfoTab is the edit page. Notify relies on this, so
// EnterEditMode has to switch the page before it selects anything in the combos.
bool CPersonalInfoWnd::IsEditing() const {
    auto* tab = static_cast<CTabLayoutUI*>(m_PaintManager.FindControl("InfoTab"));
    return tab && tab->GetCurSel() == 1;
}

// Fills the card from a loaded profile, both for a member and for the secretary. A profile without
// a member changes nothing. The id and ownership are settled first, because the picture, the
// contact areas and the organization name below depend on them.
void CPersonalInfoWnd::ShowMemberProfile(const stDetailMembers& profile) {
    const stMemberDetailInfo* member = profile.member.get();
    if (!member)
        return;
    // the other windows renew the member's name and picture
    if (auto notify = m_services.notify)
        notify->PostCopiesToEnabledWnds<MSG_MEMBER_SUMMARY>(static_cast<const stMemberSummary&>(*member));
    m_profileId = std::to_string(member->profileid);
    // Decided anew from the profile, since a card opened by mobile number learns its profile id
    // only here. Notify and OpenPhoto go by this value.
    m_own = m_profileId == OwnUserPart();
    if (m_services.org) {
        // The organization service gets its own summary, cut from the detail record, so it does
        // not share this window's data.
        m_services.org->AddMember(std::make_shared<stMemberSummary>(*member));
        if (CControlUI* photo = Find("photo")) {
            const std::string avatar = m_services.org->MemberAvatarAttr(*member, false);
            photo->SetForeImage(avatar);
            // the default picture is not worth enlarging
            photo->SetEnabled(m_own || avatar.find("'  source") == std::string::npos);
        }
    }
    SetText("userName", std::string());
    if (CControlUI* name = Find("userName"))
        name->SetUserData(m_profileId);
    // The secretary can be neither added nor invited, so the contact areas are left alone for that
    // card.
    if (member->jid != kSecretaryCardId) {
        const bool contact = m_info.IsContactId(m_profileId);
        if (!contact && !m_own) {
            SetVisible("addArea", true);
            // An invite that is still waiting shows as the pending text on a disabled button.
            // MSG_CONTACT_CHANGE looks for exactly this text to know that the card is waiting.
            if (m_info.IsPendingInvite(BareJid())) {
                SetText("member_add", kCardPendingInvite);
                if (CControlUI* add = Find("member_add"))
                    add->SetEnabled(false);
            }
        } else if (contact && !m_own) {
            SetVisible("work", true);
            SetVisible("chatHimArea", true);
        }
    }
    const std::string orgName = m_services.org ? m_services.org->OrgDisplayName(m_profileId) : std::string();
    // A name from the organization goes before the member's own. It is kept in m_shownName so that
    // Save can pass it along with the edited name.
    m_shownName = orgName.empty() ? member->name : orgName;
    SetText("userName", m_shownName);
    // This type gets page 1 of memInfoTab, which shows just the class. The early return leaves
    // birthday, address and organization entries unfilled.
    if (member->type == "1") {
        if (auto* tab = static_cast<CTabLayoutUI*>(Find("memInfoTab")))
            tab->SelectItem(1);
        ShowChildClass(profile);
        return;
    }
    if (auto* tab = static_cast<CTabLayoutUI*>(Find("memInfoTab")))
        tab->SelectItem(0);
    SetText("userSex", GenderLabel(member->gender));
    if (CControlUI* icon = Find("sexIcon"))
        icon->SetBkImage(GenderIconAttr(member->gender));
    m_birthday = member->birthday;
    SetText("UserBirth", BirthdayLabel(member->birthday));
    if (CControlUI* birth = Find("UserBirth"))
        birth->SetUserData(member->birthday);
    // An empty birthday is not passed on for calculation; it counts as 0, and an age of 0 or less
    // shows no text.
    const int age = member->birthday.empty() ? 0 : GetAgeFromBirthday(member->birthday);
    SetText("age", age > 0 ? std::to_string(age) + "岁" : std::string());
    SetText("UserSchool", member->school);
    ShowHometown(member->hometown);
    ShowAddress(member->address);
    m_entries.Show(profile);
}

void CPersonalInfoWnd::ShowChildClass(const stDetailMembers& profile) {
    CControlUI* label = Find("childClass");
    if (!label)
        return;
    label->SetText(std::string());
    std::string shown;
    // The first department that belongs to a school gives the class. A null department or an
    // unknown organization is passed over, and with no match the whole row is hidden.
    for (const std::shared_ptr<stMemberDept>& dept : profile.memberDepts) {
        const std::shared_ptr<stOrganization> org =
            dept ? m_info.FindOrg(std::to_string(dept->orgid)) : nullptr;
        if (org && org->typeId == OrgType::School) {
            shown = dept->pathName;
            break;
        }
    }
    label->SetText(shown);
    if (CControlUI* row = label->GetParent())
        row->SetVisible(!shown.empty());
    SetVisible("HistoryArea", false);
}

void CPersonalInfoWnd::ShowHometown(const std::string& hometown) {
    SetText("UserHometown", HometownDisplay(hometown));
    if (CControlUI* label = Find("UserHometown"))
        label->SetUserData(hometown);
}

// The stored address is one string but fills two labels, the area and the detail. The string
// itself is kept on the detail label for the editor.
void CPersonalInfoWnd::ShowAddress(const std::string& address) {
    const AddressLabels labels = AddressDisplay(address);
    SetText("UserArea", labels.area);
    SetText("userAdress", labels.detail);
    if (CControlUI* label = Find("userAdress"))
        label->SetUserData(address);
}

CPersonalInfoWnd::AreaCombos CPersonalInfoWnd::AreaCombosOf(bool hometown) {
    return hometown ? AreaCombos{"ht_province", "ht_city", "ht_area"}
                    : AreaCombos{"province", "city", "area"};
}

// Runs for both triples. The one that does not contain the sender is left unchanged, so other
// combos, such as the gender, can be passed in as well.
void CPersonalInfoWnd::CascadeArea(const CControlUI* sender) {
    for (bool hometown : {false, true}) {
        const AreaCombos combos = AreaCombosOf(hometown);
        CascadeAreaCombos(
            m_info.Areas(),
            {static_cast<CComboUI*>(Find(combos.province)), static_cast<CComboUI*>(Find(combos.city)),
             static_cast<CComboUI*>(Find(combos.area))},
            sender);
    }
}

// Sets one triple of combos from a stored address or home town. The province list must be filled
// before the call, because only rows that exist can be selected.
void CPersonalInfoWnd::SelectArea(const std::string& stored, bool hometown) {
    const AreaCombos combos = AreaCombosOf(hometown);
    auto current = [this](const char* name) {
        auto* combo = static_cast<CComboUI*>(Find(name));
        return combo ? combo->GetCurSel() : -1;
    };
    const AreaSelection selection =
        SelectAreaText(m_info.Areas(), stored, hometown, current(combos.province), current(combos.city));
    // Province, city, area is the required order: selecting a province makes Notify refill the
    // cities and areas, so a city chosen earlier would be lost. A negative index leaves that combo
    // as it is.
    for (auto [name, index] :
         {std::pair{combos.province, selection.province}, std::pair{combos.city, selection.city},
          std::pair{combos.area, selection.area}}) {
        auto* combo = static_cast<CComboUI*>(Find(name));
        if (combo && index >= 0)
            combo->SelectItem(index);
    }
    // Cleared only after all three are set, because each selection above, and the cascade it
    // starts, can mark combos as changed by the user.
    for (const char* name : {combos.province, combos.city, combos.area})
        if (CControlUI* combo = Find(name))
            combo->SetTag(0);
    // The detail is optional: without it the address editor keeps its text.
    if (selection.detail) {
        SetText("AdressEdt", *selection.detail);
        CaretToEnd(Find("AdressEdt"));
    }
}

// True means that the caller must stop, and the user has already been told why. A missing account
// service counts as offline.
bool CPersonalInfoWnd::RefuseOffline() {
    if (m_services.account && m_services.account->IsOnline())
        return false;
    NimbrelMessageBox(kCardOfflineText, m_hWnd, "提示", 0);
    return true;
}

// Mode 0 comes from the chat button and 1 from the SMS button. The main window receives the target
// as a string of its own, so this card can close right after posting.
void CPersonalInfoWnd::OpenChat(LPARAM mode) {
    const std::string target = m_openingId == kSecretaryCardId ? std::string(kSecretaryCardId) : BareJid();
    if (auto notify = m_services.notify)
        notify->PostToMainWnd<MSG_OPEN_CHAT>(std::make_unique<std::string>(target), mode);
    Close();
}

void CPersonalInfoWnd::OnClick(TNotifyUI& msg) {
    const std::string name = msg.pSender ? msg.pSender->GetName() : std::string();
    if (name == "chatWithHim") {
        OpenChat(0);
    } else if (name == "member_sendsms") {
        OpenChat(1);
    } else if (name == "CallHim") {
        // over the main window, as its pages call: the warning's "去设置" opens the settings there
        CNotifyUI* notify = m_services.notify;
        const HWND main = notify ? notify->GetMainWnd() : nullptr;
        if (!RefuseOffline())
            CallUp(m_profileId, m_services, main ? main : m_hWnd, NimbrelCallBoxes());
    } else if (name == "member_Meeting") {
        // a video call: the meeting window with the member at his computer
        if (m_services.windows)
            m_services.windows->StartVideoCall(m_hWnd, BareJid() + "/pc_win");
        Close();
    } else if (name == "work") {
        // the member's moments
        if (m_services.windows)
            m_services.windows->ShowMoments(BareJid());
    } else if (name == "member_add") {
        if (RefuseOffline())
            return;
        // The button takes the pending state at once, which prevents a second invite and prepares
        // the check in MSG_CONTACT_CHANGE.
        m_info.InviteContact(BareJid());
        msg.pSender->SetText(kCardPendingInvite);
        msg.pSender->SetEnabled(false);
    } else if (name == "photo") {
        OpenPhoto(msg.pSender->GetForeImage());
    } else if (name == "editInfo") {
        if (!RefuseOffline())
            EnterEditMode();
    } else if (name == "save") {
        if (!RefuseOffline())
            Save();
    } else if (name == "cancel") {
        LeaveEditMode();
    } else if (name == "close") {
        Close();
    } else {
        WindowImplBase::OnClick(msg);
    }
}

// The user's own picture opens the avatar chooser, another member's opens enlarged. A picture
// without a file of its own opens nothing.
void CPersonalInfoWnd::OpenPhoto(const std::string& avatarAttr) {
    ClientWindows* windows = m_services.windows;
    if (!windows)
        return;
    if (m_own) {
        windows->ShowSelDeftAvaWnd(AvatarKeeper::User, m_openingId, m_hWnd);
        return;
    }
    if (const std::string file = PhotoFileOf(avatarAttr); !file.empty())
        windows->ShowImage({file}, file);
}

void CPersonalInfoWnd::FillCombo(const char* name, const std::vector<std::string>& items) {
    FillComboTexts(static_cast<CComboUI*>(Find(name)), items);
}

// Selects the row whose text matches exactly. Without a match the current selection stays. The tag
// is cleared in both cases, after the selection, since selecting makes Notify set it.
void CPersonalInfoWnd::SelectComboText(const char* name, const std::string& text) {
    auto* combo = static_cast<CComboUI*>(Find(name));
    if (!combo)
        return;
    for (int i = 0; i < combo->GetCount(); ++i)
        if (combo->GetItemAt(i)->GetText() == text) {
            combo->SelectItem(i);
            break;
        }
    combo->SetTag(0);
}

// Splits the label by byte positions: "年" and "月" take three bytes each in UTF-8. In the example
// they stand at 4 and 9, so the pieces are bytes 0 to 6, "1990年", 7 to 11, "05月", and from 12 on,
// "12日". A label without both marks selects nothing.
void CPersonalInfoWnd::SelectBirthday(const std::string& birthday) {
    const std::string label = BirthdayLabel(birthday);  // "1990年05月12日"
    const size_t year = label.find("年");
    const size_t month = label.find("月");
    if (year == std::string::npos || month == std::string::npos)
        return;
    // The order matters: choosing the year makes Notify fill the months, and choosing the month
    // fills the days. A day looked up earlier would search an empty or outdated list.
    SelectComboText("birYear", label.substr(0, year + 3));
    SelectComboText("birMonth", label.substr(year + 3, month - year));
    SelectComboText("birDay", label.substr(month + 3));
}

// Opens the edit page and loads every editor from what the card shows. The page switch comes first
// because Notify fills dependent lists only while IsEditing is true; with the old page still
// current, the month, day, city and area lists would stay empty.
void CPersonalInfoWnd::EnterEditMode() {
    if (auto* tab = static_cast<CTabLayoutUI*>(Find("InfoTab"))) {
        tab->SelectItem(1);
        tab->SetFixedHeight(250);
    }
    if (auto* bar = static_cast<CTabLayoutUI*>(Find("toolBar")))
        bar->SelectItem(1);
    SetText("NameEdt", Find("userName") ? Find("userName")->GetText() : std::string());
    if (auto* gender = static_cast<CComboUI*>(Find("GenderCmb"))) {
        // Row 1 stands for "男" and row 0 for everything else, including a missing label. Save
        // reads the rows the same way.
        gender->SelectItem(Find("userSex") && Find("userSex")->GetText() == "男" ? 1 : 0);
        gender->SetTag(0);
    }
    if (CControlUI* school = Find("SchoolEdt")) {
        school->SetText(Find("UserSchool") ? Find("UserSchool")->GetText() : std::string());
        school->SetTag(0);
        CaretToEnd(school);
    }
    if (!m_birthday.empty())
        SelectBirthday(m_birthday);
    const std::vector<std::string> provinces = ProvinceNames(m_info.Areas());
    for (bool hometown : {false, true}) {
        const AreaCombos combos = AreaCombosOf(hometown);
        // The provinces are needed before SelectArea can pick one. Cities and areas are emptied so
        // that no rows remain from an earlier edit when there is no stored address.
        FillCombo(combos.province, provinces);
        FillCombo(combos.city, {});
        FillCombo(combos.area, {});
    }
    // Emptied first, as a member without an address never reaches SelectArea and would otherwise
    // see the text of an earlier edit.
    SetText("AdressEdt", std::string());
    const std::string address = Find("userAdress") ? Find("userAdress")->GetUserData() : std::string();
    if (!address.empty())
        SelectArea(address, false);
    const std::string hometown = Find("UserHometown") ? Find("UserHometown")->GetUserData() : std::string();
    if (!hometown.empty())
        SelectArea(hometown, true);
    if (CControlUI* detail = Find("AdressEdt")) {
        // Taken after SelectArea has written the detail: the tag drops the program's own change,
        // and m_detailAtStart holds the text the user starts from, for comparison in Save.
        detail->SetTag(0);
        m_detailAtStart = detail->GetText();
    }
    m_entries.Switch(true);
}

// Goes back to the view page without touching the labels, so it serves both cancel and save. The
// editors keep their texts until EnterEditMode loads them again.
void CPersonalInfoWnd::LeaveEditMode() {
    if (auto* bar = static_cast<CTabLayoutUI*>(Find("toolBar")))
        bar->SelectItem(0);
    if (auto* tab = static_cast<CTabLayoutUI*>(Find("InfoTab"))) {
        tab->SelectItem(0);
        tab->SetFixedHeight(145);
    }
    m_entries.Switch(false);
}

// Collects the editors and their change marks, lets CollectCardEdits turn them into records, and
// sends these off. The labels are not changed here; they wait for MSG_PROFILE_CHANGED.
void CPersonalInfoWnd::Save() {
    auto changed = [this](const char* name) {
        CControlUI* control = Find(name);
        return control && control->GetTag() == kCardEditorChanged;
    };
    auto text = [this](const char* name) {
        CControlUI* control = Find(name);
        return control ? control->GetText() : std::string();
    };
    CardEdits edits;
    edits.name = text("NameEdt");
    // The name is passed together with the one shown, as its change is not taken from a tag like
    // that of the other fields.
    edits.shownName = m_shownName;
    if (auto* gender = static_cast<CComboUI*>(Find("GenderCmb")))
        edits.genderIndex = gender->GetCurSel() == 1 ? 1 : 0;
    edits.genderChanged = changed("GenderCmb");
    edits.year = text("birYear");
    edits.month = text("birMonth");
    edits.day = text("birDay");
    // The birthday is one value made of three combos, so a change in any of them marks it all. The
    // two areas below follow the same rule.
    edits.birthdayChanged = changed("birYear") || changed("birMonth") || changed("birDay");
    edits.school = text("SchoolEdt");
    edits.schoolChanged = changed("SchoolEdt");
    // One pass fills the address fields and the next the home town fields, each from its own three
    // combos.
    for (bool hometown : {false, true}) {
        const AreaCombos combos = AreaCombosOf(hometown);
        (hometown ? edits.htProvince : edits.province) = text(combos.province);
        (hometown ? edits.htCity : edits.city) = text(combos.city);
        (hometown ? edits.htArea : edits.area) = text(combos.area);
        (hometown ? edits.hometownChanged : edits.addressChanged) =
            changed(combos.province) || changed(combos.city) || changed(combos.area);
    }
    edits.detail = text("AdressEdt");
    edits.detailAtStart = m_detailAtStart;
    edits.entries = m_entries.Collect();
    CardEditResult result = CollectCardEdits(edits);
    // On an error the card stays in edit mode with texts and tags as they are, so nothing typed is
    // lost. Nothing has been sent and m_modify is still the earlier one.
    if (!result.error.empty()) {
        NimbrelMessageBox(result.error, GetActiveWindow(), "提示", 0);
        return;
    }
    // A new object for each save, kept as a member because the later MSG_PROFILE_CHANGED is
    // handled without the values and ApplyModifyInfo needs them.
    m_modify = std::make_shared<stModifyInfo>();
    m_modify->detail = std::make_shared<stModifyMemberDtlInfo>(result.detail);
    for (const stModifyMemberOrgInfo& org : result.orgs)
        m_modify->orgs.push_back(std::make_shared<stModifyMemberOrgInfo>(org));
    m_info.SaveOwnProfile(*m_modify);
    LeaveEditMode();
}

// Copies the saved values into the card without loading the profile again. Without a save from
// this window there is nothing to apply. Fields equal to kInfoNotChange were not saved and keep
// their labels.
void CPersonalInfoWnd::ApplyModifyInfo() {
    const stModifyMemberDtlInfo* detail = m_modify ? m_modify->detail.get() : nullptr;
    if (!detail)
        return;
    if (detail->name != kInfoNotChange) {
        // Kept in step with the label, since the next Save compares against the name that is
        // shown.
        m_shownName = detail->name;
        SetText("userName", detail->name);
    }
    if (detail->sex != kInfoNotChange) {
        const int gender = detail->sex == "0" ? 0 : 1;
        SetText("userSex", GenderLabel(gender));
        if (CControlUI* icon = Find("sexIcon"))
            icon->SetBkImage(GenderIconAttr(gender));
    }
    if (detail->birthday != kInfoNotChange) {
        // Both copies are renewed: EnterEditMode starts from m_birthday, while the label carries
        // the raw value as user data.
        m_birthday = detail->birthday;
        SetText("UserBirth", BirthdayLabel(detail->birthday));
        if (CControlUI* birth = Find("UserBirth"))
            birth->SetUserData(detail->birthday);
        const int age = GetAgeFromBirthday(detail->birthday);
        if (age != 0)
            SetText("age", std::to_string(age) + "岁");
    }
    if (detail->school != kInfoNotChange)
        SetText("UserSchool", detail->school);
    if (detail->hometown != kInfoNotChange)
        ShowHometown(detail->hometown);
    if (detail->address != kInfoNotChange)
        ShowAddress(detail->address);
    m_entries.Apply(m_modify->orgs);
}

// Reacts to editors only on the user's own card. Selections fill the dependent lists and leave a
// change mark; text changes leave only the mark. Everything else goes to the base class.
void CPersonalInfoWnd::Notify(TNotifyUI& msg) {
    CControlUI* sender = msg.pSender;
    // Outside edit mode selections are not the user's edits, so they neither cascade nor get
    // marked.
    if (sender && m_own && msg.sType == DUI_MSGTYPE_ITEMSELECT && IsEditing()) {
        const std::string name = sender->GetName();
        const CardToday today = CardTodayNow();
        if (name == "birYear") {
            FillCombo("birMonth", BirthMonthItems(LeadingNumber(sender->GetText()), today.year, today.month));
            // The days of the old month may not exist in the new year or month, so the list stays
            // empty until a month is chosen.
            FillCombo("birDay", {});
        } else if (name == "birMonth") {
            FillCombo("birDay",
                      BirthDayItems(LeadingNumber(Find("birYear")->GetText()),
                                    LeadingNumber(sender->GetText()), today.year, today.month, today.day));
        } else {
            CascadeArea(sender);
        }
        // Set for selections made by the program too, as both arrive the same way. This is why
        // SelectComboText, SelectArea and EnterEditMode clear the tag after selecting.
        sender->SetTag(kCardEditorChanged);
        return;
    }
    if (sender && m_own && msg.sType == DUI_MSGTYPE_TEXTCHANGED) {
        // This also covers the telephone and email editors of the organization entries, whose tags
        // CPersonalInfoEntries::Collect reads.
        sender->SetTag(kCardEditorChanged);
        return;
    }
    WindowImplBase::Notify(msg);
}

LRESULT CPersonalInfoWnd::OnSysCommand(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled) {
    // Keeps the card at its size. Windows uses the low four bits of wParam itself, so they are
    // masked off: 0xF032 from a double click on the caption also becomes SC_MAXIMIZE, 0xF030.
    if ((wParam & 0xFFF0) == SC_MAXIMIZE) {
        handled = TRUE;
        return 0;
    }
    return WindowImplBase::OnSysCommand(msg, wParam, lParam, handled);
}

void CPersonalInfoWnd::OpenTextMenu(CControlUI* edit, POINT screen) {
    if (!m_services.windows || !edit)
        return;
    // Remembered because the chosen command comes back later as a message with only a control
    // value, which OnTextMenuCommand compares with this pointer.
    m_textMenuEdit = edit;
    stMessageMenuRequest request;
    request.menu = MessageMenu::Text;
    request.textControl = edit;
    m_services.windows->OpenMessageMenu(m_hWnd, screen.x, screen.y, request);
}

void CPersonalInfoWnd::OnTextMenuCommand(UINT msg, LPARAM control) {
    // only the edit the menu was opened for: the pointer is not read before it is known
    if (!m_textMenuEdit || control != reinterpret_cast<LPARAM>(m_textMenuEdit))
        return;
    auto* edit = dynamic_cast<CRichEditUI*>(m_textMenuEdit);
    if (!edit)
        return;
    if (msg == MSG_MENU_SELECT_ALL) {
        edit->SetSelAll();
        return;
    }
    // With a selection just that is copied. Without one the whole text is copied by selecting it
    // for a moment, and the selection is removed again.
    if (!edit->GetSelText().empty()) {
        edit->Copy();
        return;
    }
    edit->SetSelAll();
    edit->Copy();
    edit->SetSelNone();
}

LRESULT CPersonalInfoWnd::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled) {
    switch (msg) {
    case WM_TIMER:
        if (wParam == kBringToTopTimer) {
            // Windows timers repeat until they are stopped, so without this the card would jump to
            // the front every 100 ms.
            KillTimer(m_hWnd, kBringToTopTimer);
            BringWindowToFront(m_hWnd);
        }
        return 0;
    case WM_RBUTTONUP: {
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        CControlUI* under = m_PaintManager.FindControl(at);
        if (under && std::string_view(under->GetClass()) == "RichEditUI") {
            POINT screen{};
            // The message carries client coordinates, good for finding the control, but the menu
            // needs a screen position, which is taken from the cursor.
            GetCursorPos(&screen);
            OpenTextMenu(under, screen);
        }
        return 0;
    }
    case MSG_MENU_COPY_TEXT:
    case MSG_MENU_SELECT_ALL:
        OnTextMenuCommand(msg, lParam);
        handled = TRUE;
        return 0;
    case MSG_MEMBER_PROFILE:
        // Taking the payload moves its ownership here, so it is freed at the end of the branch. An
        // empty payload leaves the card as it is.
        if (std::unique_ptr<stDetailMembers> profile = TakeMessagePayload<MSG_MEMBER_PROFILE>(wParam))
            ShowMemberProfile(*profile);
        handled = TRUE;
        return 0;
    case MSG_SECRETARY_CONFIG:
        if (std::unique_ptr<stMemberDetailInfo> member = TakeMessagePayload<MSG_SECRETARY_CONFIG>(wParam)) {
            // The secretary's answer holds only the member record. It is wrapped into a profile
            // without organizations or departments so that the same display code can be used.
            stDetailMembers profile;
            profile.member = std::move(member);
            ShowMemberProfile(profile);
        }
        handled = TRUE;
        return 0;
    case MSG_UPDATEAVATAR:
        // a copy per window: this member's new picture
        if (std::unique_ptr<stAvatarRequest> avatar = TakeMessagePayload<MSG_UPDATEAVATAR>(wParam))
            if (avatar->ownerKey == m_profileId && !avatar->extra.empty())
                if (CControlUI* photo = Find("photo"))
                    photo->SetForeImage("file='" + avatar->extra + "' corner='2,2,2,2'");
        handled = TRUE;
        return 0;
    case MSG_PROFILE_CHANGED:
        // Only wParam 0 applies the edited values; with any other value the labels keep the old
        // data. The own summary is refreshed in both cases.
        if (wParam == 0)
            ApplyModifyInfo();
        m_info.RefreshOwnSummary();
        handled = TRUE;
        return 0;
    case MSG_SAME_ORG_RESULT: {
        // Settles what InitWindow had to ask. The work area follows the answer both ways, while
        // the chat area can only be hidden here and the SMS area only shown.
        const SameOrgAreas areas = AreasAfterSameOrg(wParam == 1, m_byProfileId);
        SetVisible("work", areas.work);
        if (areas.hideChat)
            SetVisible("chatHimArea", false);
        if (areas.showSms)
            SetVisible("smsArea", true);
        handled = TRUE;
        return 0;
    }
    case MSG_CONTACT_CHANGE: {
        CControlUI* add = Find("member_add");
        // Acts only if this card shows a waiting invite and the member has now become a contact,
        // so contact changes of other people pass by. The card then changes to its contact layout,
        // and the invite is forgotten so that it is not shown as pending again.
        if (add && add->IsVisible() && add->GetText() == kCardPendingInvite &&
            m_info.IsContactId(m_profileId)) {
            SetVisible("addArea", false);
            add->SetEnabled(true);
            SetVisible("work", true);
            SetVisible("chatHimArea", true);
            m_info.ForgetPendingInvite(BareJid());
        }
        handled = TRUE;
        return 0;
    }
    default: break;
    }
    return WindowImplBase::HandleCustomMessage(msg, wParam, lParam, handled);
}
