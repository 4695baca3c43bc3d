// The organisation entries of the personal information window ("workInfoList"): built from the
// profile's memberships, switched between their views and editors, collected for a save and
// updated once it was accepted. Its controls are the window's. UI thread.
#pragma once

#include <memory>
#include <vector>

#include "ProfileLogic/PersonalInfo.h"
#include "dui/UIlib.h"

class CPersonalInfoWnd;
struct stDetailMembers;
struct stModifyMemberOrgInfo;

class CPersonalInfoEntries {
public:
    explicit CPersonalInfoEntries(CPersonalInfoWnd& wnd) : m_wnd(wnd) {}

    void Show(const stDetailMembers& profile);
    // Each entry on its editors (edit) or its views.
    void Switch(bool edit);
    std::vector<CardEntryEdits> Collect() const;
    // The saved changes of the organisations shown in their views.
    void Apply(const std::vector<std::shared_ptr<stModifyMemberOrgInfo>>& orgs);

private:
    DuiLib::CControlUI* Part(DuiLib::CControlUI* item, const char* name) const;
    DuiLib::CContainerUI* List() const;

    CPersonalInfoWnd& m_wnd;
};
