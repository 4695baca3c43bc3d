/*
 * Turns an organisation record into a list row built from the skin and refreshes parts of it
 * later. BuildRow creates the control and hands it to FillRow, which sets the texts, logo and tool
 * bar page. SetPage and SetLogo also work alone on a row already in a list, and a sub-control the
 * skin lacks is skipped.
 */
#include "OrgRows.h"

#include "Services/FileService.h"

using namespace DuiLib;

namespace {

void SetSub(CControlUI* row, CPaintManagerUI& pm, const char* name, const std::string& text) {
    if (CControlUI* c = pm.FindSubControlByName(row, name))
        c->SetText(text);
}

}  // namespace

namespace org_rows {

void SetPage(CControlUI* row, CPaintManagerUI& pm, int page) {
    if (auto* bar = static_cast<CTabLayoutUI*>(pm.FindSubControlByName(row, "OrgItemToolBar")))
        bar->SelectItem(page, false);
}

void SetLogo(CControlUI* row, CPaintManagerUI& pm, const std::string& file) {
    // An empty file leaves the picture the row already has, so a logo can follow later.
    if (CControlUI* logo = pm.FindSubControlByName(row, "OSI_orgAvatar"); logo && !file.empty())
        logo->SetBkImage(file);
}

void FillRow(CPaintManagerUI& pm, CControlUI* item, const stOrgRow& row, const std::string& logoFile) {
    item->SetName(row.orgId);
    item->SetUserData(row.orgId);
    // A nameless organisation shows its id: name "" with id "1001" gives "1001".
    SetSub(item, pm, "OSI_orgName", row.name.empty() ? row.orgId : row.name);
    SetSub(item, pm, "OSI_orgMemNum", row.countText);
    SetLogo(item, pm, logoFile);
    SetPage(item, pm, row.page);
}

CControlUI* BuildRow(CPaintManagerUI& pm, const stOrgRow& row, const std::string& logoFile) {
    CDialogBuilder builder;
    CControlUI* item = builder.Create("skin\\orgSummaryItem.xml", nullptr, nullptr, &pm);
    if (item)
        FillRow(pm, item, row, logoFile);
    return item;
}

std::string StoredLogo(const ClientServices& services, const std::string& url) {
    return url.empty() || !services.files ? std::string() : services.files->GetAvatarPath(url);
}

}  // namespace org_rows
