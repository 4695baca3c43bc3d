// The organisation manager ("组织管理"): the account's organisations and applications, leaving,
// withdrawing and deleting, and the ways to create an organisation or search one to join (modal
// windows over it). At most one; a second opening brings it forward. UI thread only.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

#include "OrgLogic/OrgMgrLogic.h"
#include "Services/ClientServices.h"
#include "WindowParts/WindowWithShadow.h"

inline constexpr char kOrgMgrWndClass[] = "VeltisORGMGRWND";
inline constexpr char kSelectOrgWndClass[] = "VeltisSELECTORGWND";
inline constexpr char kVerfApplyWndClass[] = "VeltisVERFCODEINPUTWND";
inline constexpr char kSetUpOrgWndClass[] = "VeltisSETUPORGWND";
// The modal result of a child window after which the manager closes.
inline constexpr UINT kOrgJoinedResult = 3;

// How the organisation windows tell the user something (the message box "提示" over the window).
using OrgTell = std::function<void(HWND over, const std::string& text)>;
void TellInBox(HWND over, const std::string& text);

class COrgMgrWnd : public CWindowWithShadow {
public:
    // services: org, account and windows are used; they outlive the window.
    COrgMgrWnd(const ClientServices& services, OrgTell tell);

    // The open manager comes forward; otherwise one is made over parent and shown. Null when none
    // could be made.
    static COrgMgrWnd* Show(HWND parent, const ClientServices& services, OrgTell tell = TellInBox);

    void InitWindow() override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    void Notify(DuiLib::TNotifyUI& msg) override;
    void OnFinalMessage(HWND hWnd) override;
    COrgMgrModel& Model() { return m_model; }
    // An application the search window made while this window is disabled under it (0xA068).
    void ApplicationAdded(const stOrgSummary& summary, const std::string& applyId);

protected:
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

private:
    bool Online();
    void ShowRows();
    void ShowButtons();
    void FillButtons(DuiLib::CControlUI* item, const stOrgRow& row, bool application);
    // The row of the application list that holds control, its index, or -1.
    int ApplicationRowOf(DuiLib::CControlUI* control);
    void ShowRowPage(DuiLib::CControlUI* row, int page);
    // A modal child over this window; the manager closes when it returns kOrgJoinedResult.
    void RunChild(UINT result);
    // The stored picture of the row's logo; "" while it is fetched (asked once per address).
    std::string LogoOf(const stOrgRow& row);

    ClientServices m_services;
    OrgTell m_tell;
    COrgMgrModel m_model;
    std::map<std::string, std::string> m_logos;  // organisation id -> fetched logo file
    std::set<std::string> m_logosAsked;
};

// The search window ("搜索组织") over the manager, modal: keyword, pages of results and the join.
class CSelectOrgWnd : public CWindowWithShadow {
public:
    CSelectOrgWnd(const ClientServices& services, COrgMgrWnd& mgr, OrgTell tell);
    // Made over the manager and centred (null when it cannot be made); ShowModalOver also runs it
    // modally: kOrgJoinedResult when the account joined.
    static CSelectOrgWnd* Create(COrgMgrWnd& mgr, const ClientServices& services, OrgTell tell);
    static UINT ShowModalOver(COrgMgrWnd& mgr, const ClientServices& services, OrgTell tell);

    void InitWindow() override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    void Notify(DuiLib::TNotifyUI& msg) override;
    void OnFinalMessage(HWND hWnd) override;
    // How the join asks for a verification code; "" when none was given (tests replace it).
    std::function<std::string(HWND over)> askCode;
    const COrgSearchModel& Model() const { return m_model; }

protected:
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

private:
    void Search();
    void AddRows(const std::vector<stOrgRow>& rows);
    void Join(DuiLib::CControlUI* button);
    DuiLib::CControlUI* ResultRow(const std::string& orgId);

    ClientServices m_services;
    COrgMgrWnd& m_mgr;
    OrgTell m_tell;
    COrgSearchModel m_model;
};

// The verification-code window ("填写组织验证码"), modal over the search window.
class CVerfApplyWnd : public CWindowWithShadow {
public:
    CVerfApplyWnd(std::string* code, OrgTell tell);
    // Made over parent (null when it cannot be made); ShowModalOver also runs it modally: 1 with
    // the code in *code, 0 when cancelled.
    static CVerfApplyWnd* Create(HWND parent, std::string* code, OrgTell tell);
    static UINT ShowModalOver(HWND parent, std::string* code, OrgTell tell);

    void InitWindow() override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    void Notify(DuiLib::TNotifyUI& msg) override;
    void OnFinalMessage(HWND hWnd) override;

private:
    void Confirm();
    std::string* m_code;
    OrgTell m_tell;
};

// The create-organisation form ("创建组织"), modal over the manager: the organisation's name, sent
// to the organisation service; kOrgJoinedResult once it was sent.
class CSetUpOrganizationWnd : public CWindowWithShadow {
public:
    explicit CSetUpOrganizationWnd(const ClientServices& services);
    static UINT ShowModalOver(HWND parent, const ClientServices& services);

    void OnClick(DuiLib::TNotifyUI& msg) override;
    void OnFinalMessage(HWND hWnd) override;

protected:
    // 0xA031: made (closes with kOrgJoinedResult); refused, it stays open.
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

private:
    ClientServices m_services;
};
