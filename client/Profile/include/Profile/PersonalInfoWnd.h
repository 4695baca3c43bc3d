// The personal information window ("个人资料") of one member: his profile, the actions towards him
// (chat, text message, contact invitation) and, on the user's own card, editing of the name, gender,
// birthday and school. The keeper (CPersonalInfoWndMgr) makes and shows it; the object deletes
// itself when its window ends. Every request goes through the services; answers arrive as
// messages. UI thread.
#pragma once

#include <memory>
#include <string>

#include "Profile/PersonalInfoEntries.h"
#include "Records/MemberRecords.h"
#include "ProfileLogic/PersonalInfo.h"
#include "Records/OrgServiceRecords.h"
#include "Services/ClientServices.h"
#include "dui/UIlib.h"

class IPersonalInfoServices;

class CPersonalInfoWnd : public DuiLib::WindowImplBase {
public:
    // The timer that brings the new window to the top.
    static constexpr UINT_PTR kBringToTopTimer = 0x204C;

    // openingId: a profile id, or a mobile number when byProfileId is false; own: the user's card.
    CPersonalInfoWnd(const std::string& openingId, bool byProfileId, bool own, const ClientServices& services,
                     IPersonalInfoServices& info);

    void InitWindow() override;
    void OnFinalMessage(HWND hwnd) override;
    void Notify(DuiLib::TNotifyUI& msg) override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
    // The window never maximises.
    LRESULT OnSysCommand(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled) override;

    void ShowMemberProfile(const stDetailMembers& profile);
    const std::string& ProfileId() const { return m_profileId; }
    bool IsEditing() const;

private:
    // the organisation entries work on the window's controls
    friend class CPersonalInfoEntries;

    std::string OwnUserPart() const;
    DuiLib::CControlUI* Find(const char* name) { return m_PaintManager.FindControl(name); }
    void SetText(const char* name, const std::string& text);
    void SetVisible(const char* name, bool visible);
    std::string BareJid() const { return m_profileId + "@z"; }
    bool RefuseOffline();
    void EnterEditMode();
    void LeaveEditMode();
    void FillCombo(const char* name, const std::vector<std::string>& items);
    void SelectComboText(const char* name, const std::string& text);
    void SelectBirthday(const std::string& birthday);
    void ShowAddress(const std::string& address);
    // A child member: the class of his first school department, its row hidden without one.
    void ShowChildClass(const stDetailMembers& profile);
    void ShowHometown(const std::string& hometown);
    // The linked combos of the address (hometown false) or the home town.
    struct AreaCombos {
        const char *province, *city, *area;
    };
    static AreaCombos AreaCombosOf(bool hometown);
    void CascadeArea(const DuiLib::CControlUI* sender);
    void SelectArea(const std::string& stored, bool hometown);
    void Save();
    void ApplyModifyInfo();
    void OpenChat(LPARAM mode);
    // The own photo opens the avatar chooser, another member's his picture in the viewer.
    void OpenPhoto(const std::string& avatarAttr);
    // The text menu (copy, select all) of a rich edit at a screen point; its commands come back
    // for that edit alone (0xA022, 0xA023).
    void OpenTextMenu(DuiLib::CControlUI* edit, POINT screen);
    void OnTextMenuCommand(UINT msg, LPARAM control);

    std::string m_openingId;
    bool m_byProfileId;
    bool m_own;
    std::string m_profileId;
    std::string m_shownName;
    std::string m_birthday;       // as stored
    std::string m_detailAtStart;  // "AdressEdt" when edit mode began
    const ClientServices& m_services;
    IPersonalInfoServices& m_info;
    std::shared_ptr<stModifyInfo> m_modify = std::make_shared<stModifyInfo>();
    DuiLib::CControlUI* m_textMenuEdit = nullptr;  // the edit the open text menu acts on
    CPersonalInfoEntries m_entries{*this};
};
