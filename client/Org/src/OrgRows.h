// The organisation rows ("orgSummaryItem.xml") the manager and the search window show, and the
// style of the organisation windows. UI thread.
#pragma once

#include <string>

#include "OrgLogic/OrgMgrLogic.h"
#include "Services/ClientServices.h"
#include "dui/UIlib.h"

namespace org_rows {

inline constexpr DWORD kOrgWndStyle = 0x10080000;
inline constexpr DWORD kOrgWndExStyle = 0x60000;

// Selects the page of a row's tool bar.
void SetPage(DuiLib::CControlUI* row, DuiLib::CPaintManagerUI& pm, int page);
void SetLogo(DuiLib::CControlUI* row, DuiLib::CPaintManagerUI& pm, const std::string& file);
// Shows row in item, a row of "orgSummaryItem.xml" whose name and user data are the organisation id;
// logoFile: the stored picture of its logo ("" none yet).
void FillRow(DuiLib::CPaintManagerUI& pm, DuiLib::CControlUI* item, const stOrgRow& row,
             const std::string& logoFile);
DuiLib::CControlUI* BuildRow(DuiLib::CPaintManagerUI& pm, const stOrgRow& row, const std::string& logoFile);
// The stored picture of the logo at url ("" none or not stored yet).
std::string StoredLogo(const ClientServices& services, const std::string& url);

}  // namespace org_rows
