/*
 * Shows a member's organizations as a list of items built from skin templates and lets their
 * telephone and email be edited in place. Show builds the items and stores on their controls what
 * the other methods need, so no second list has to be kept in step. Switch turns the items between
 * label and editor, Collect reads the editors for saving, and Apply writes saved values back into
 * the labels. The editors' tags carry the change mark: Switch clears it, the window sets it when
 * text changes, and Collect reads it.
 */
#include "Profile/PersonalInfoEntries.h"

#include "Profile/PersonalInfoServices.h"
#include "Profile/PersonalInfoWnd.h"
#include "ProfileLogic/OrgEntries.h"

using namespace DuiLib;

namespace {

// Serves whole entries as well as the rows inside them. Company and other entries, like any kind
// without a case of its own, get the company template.
const char* EntryTemplate(int kind) {
    switch (kind) {
    case kTeacherEntry: return "skin\\profile\\schoolMemInfoItem_tec.xml";
    case kParentEntry: return "skin\\profile\\schoolMemInfoItem_pat.xml";
    case kDepartmentLine: return "skin\\profile\\companyDeptInfoItem.xml";
    case kClassLine: return "skin\\profile\\schoolClassInfoItem.xml";
    case kFamilyEntry: return "skin\\profile\\famiMemInfoItem.xml";
    default: return "skin\\profile\\companyMemInfoItem.xml";
    }
}

bool WithEmail(int kind) { return kind == kCompanyEntry || kind == kOtherEntry; }

// Decides which items Switch touches: a family entry has no editors and is passed over.
bool WithTelephoneEditor(int kind) {
    return WithEmail(kind) || kind == kTeacherEntry || kind == kParentEntry;
}

}  // namespace

// Searches below one item only, because the same part names recur in every item and a search by
// name over the whole window could not tell them apart. A null item gives null, so callers need to
// check just the result.
CControlUI* CPersonalInfoEntries::Part(CControlUI* item, const char* name) const {
    return item ? m_wnd.m_PaintManager.FindSubControlByName(item, name) : nullptr;
}

CContainerUI* CPersonalInfoEntries::List() const {
    return static_cast<CContainerUI*>(m_wnd.Find("workInfoList"));
}

void CPersonalInfoEntries::Show(const stDetailMembers& profile) {
    auto* list = List();
    if (!list)
        return;
    list->RemoveAll();
    int total = 0;
    const std::vector<OrgEntry> entries = BuildOrgEntries(
        profile.memberOrgs, profile.memberDepts,
        [this](const std::string& id) { return m_wnd.m_info.FindOrg(id); }, m_wnd.OwnUserPart(),
        m_wnd.m_info.OwnMemberships());
    for (const OrgEntry& entry : entries) {
        CDialogBuilder builder;
        CControlUI* item = builder.Create(EntryTemplate(entry.kind), nullptr, nullptr, &m_wnd.m_PaintManager);
        if (!item)
            continue;
        list->Add(item);
        item->SetTag(UINT_PTR(entry.orgType));
        item->SetUserData(entry.phonetic);
        auto set = [&](const char* name, const std::string& text) {
            if (CControlUI* part = Part(item, name))
                part->SetText(text);
        };
        if (CControlUI* org = Part(item, "orgName")) {
            org->SetText(entry.orgName);
            // The member id and the kind are kept on orgName, where Switch, Collect and Apply read
            // them back. Without them an edited value could not be matched to its membership.
            org->SetUserData(entry.memberId);
            org->SetTag(UINT_PTR(entry.kind));
        }
        set("noteName", entry.name);
        set("mail", entry.email);
        if (CControlUI* mail = Part(item, "mail"))
            mail->SetToolTip(entry.email);
        set("userPhoNum", entry.telephone);
        set("childrenName", entry.childrenName);
        set("childrenRelation", entry.childrenRelation);
        set("classes", entry.classes);
        const bool classes = entry.kind == kTeacherEntry;
        // Teachers list classes, the other kinds departments. An entry whose template has no such
        // list skips the block.
        if (auto* lines = static_cast<CContainerUI*>(Part(item, classes ? "memClassList" : "memDeptList"))) {
            for (const OrgEntryLine& line : entry.lines) {
                CDialogBuilder lineBuilder;
                CControlUI* row = lineBuilder.Create(EntryTemplate(classes ? kClassLine : kDepartmentLine),
                                                     nullptr, nullptr, &m_wnd.m_PaintManager);
                if (!row)
                    continue;
                lines->Add(row);
                if (CControlUI* name = Part(row, classes ? "class" : "department")) {
                    name->SetText(line.name);
                    name->SetToolTip(line.name);
                }
                if (CControlUI* duty = Part(row, "post"))
                    duty->SetText(line.duty);
            }
            lines->SetFixedHeight(int(entry.lines.size()) * kOrgEntryLineHeight);
        }
        // The template's height grows by what the entry asks for, and the list is later set to the
        // sum: items of 60 and 80 make a list of 140.
        item->SetFixedHeight(item->GetFixedHeight() + entry.extraHeight);
        total += item->GetFixedHeight();
    }
    list->SetFixedHeight(total);
}

void CPersonalInfoEntries::Switch(bool edit) {
    auto* list = List();
    for (int i = 0; list && i < list->GetCount(); ++i) {
        CControlUI* item = list->GetItemAt(i);
        CControlUI* org = Part(item, "orgName");
        // An item without an orgName part counts as kOtherEntry here and in Collect, so both of
        // its editors are tried.
        const int kind = org ? int(org->GetTag()) : kOtherEntry;
        if (!WithTelephoneEditor(kind))
            continue;
        std::vector<std::pair<const char*, const char*>> editors = {{"userPhoNum", "userPhoNum_modi"}};
        if (WithEmail(kind))
            editors.push_back({"mail", "mail_modi"});
        for (auto [view, editor] : editors) {
            if (auto* tab = static_cast<CTabLayoutUI*>(
                    Part(item, view == std::string("mail") ? "EmailViewModiTab" : "PhoneViewModiTab")))
                tab->SelectItem(edit ? 1 : 0);
            CControlUI* shown = Part(item, view);
            CControlUI* input = Part(item, editor);
            // The editors are filled only on entering. Leaving keeps the labels untouched, which
            // is what makes a cancel work, and the next entering overwrites whatever was typed.
            if (edit && shown && input) {
                input->SetText(shown->GetText());
                // Cleared after SetText, since the window answers a text change by setting the tag
                // to 1, and the program's own text would then count as an edit.
                input->SetTag(0);
            }
        }
    }
}

// Returns one element for each item in list order, changed or not; the two changed flags tell them
// apart.
std::vector<CardEntryEdits> CPersonalInfoEntries::Collect() const {
    std::vector<CardEntryEdits> edits;
    auto* list = List();
    for (int i = 0; list && i < list->GetCount(); ++i) {
        CControlUI* item = list->GetItemAt(i);
        CControlUI* org = Part(item, "orgName");
        CardEntryEdits entry;
        entry.kind = org ? int(org->GetTag()) : kOtherEntry;
        entry.memberId = org ? org->GetUserData() : std::string();
        if (CControlUI* phone = Part(item, "userPhoNum_modi")) {
            entry.telephone = phone->GetText();
            entry.telephoneChanged = phone->GetTag() == 1;
        }
        if (CControlUI* mail = Part(item, "mail_modi")) {
            entry.email = mail->GetText();
            entry.emailChanged = mail->GetTag() == 1;
        }
        edits.push_back(entry);
    }
    return edits;
}

void CPersonalInfoEntries::Apply(const std::vector<std::shared_ptr<stModifyMemberOrgInfo>>& orgs) {
    auto* list = List();
    for (int i = 0; list && i < list->GetCount(); ++i) {
        CControlUI* item = list->GetItemAt(i);
        CControlUI* org = Part(item, "orgName");
        if (!org)
            continue;
        for (const std::shared_ptr<stModifyMemberOrgInfo>& saved : orgs) {
            // Matched by member id and not by position, so the saved records may be fewer than the
            // items or in another order.
            if (!saved || saved->memberId != org->GetUserData())
                continue;
            // kInfoNotChange marks a field that was not part of the save, and its label keeps the
            // text it has. An empty string is a real value and clears the label.
            if (saved->telOffice != kInfoNotChange)
                if (CControlUI* phone = Part(item, "userPhoNum"))
                    phone->SetText(saved->telOffice);
            if (saved->email != kInfoNotChange && WithEmail(int(org->GetTag())))
                if (CControlUI* mail = Part(item, "mail")) {
                    mail->SetText(saved->email);
                    mail->SetToolTip(saved->email);
                }
            break;
        }
    }
}
