/*
 * Opens the add window and the member selector. Forwarding and choosing a moment's receivers each
 * build a preset parameter and then go through ShowSelectUserWnd, so the selector is created in
 * one place and reports its result in one way.
 */
#include "Wiring/ContactOpeners.h"

#include <optional>

#include "Contacts/SelectUserWnd.h"
#include "ContactsLogic/SelectUserOptions.h"
#include "Records/Jid.h"
#include "Services/AccountService.h"
#include "Services/ClientServices.h"
#include "Services/OrgService.h"
#include "WindowParts/LoginScript.h"

void CContactOpeners::ShowAddWnd(HWND, const std::string& url, int page) {
    if (m_services)
        CAddWnd::Show(m_add, *m_services, url, page, m_webBase, GetLoginInfoSource());
}

void CContactOpeners::ShowSelectUserWnd(HWND parent, std::shared_ptr<stSelectUserParam> param,
                                        std::function<void(int result)> done) {
    // Without services the parts keep their defaults and the selector is still shown.
    stSelectUserWndParts parts;
    if (m_services)
        parts.services = *m_services;
    // The selector asks for a group name through the room openers' rename dialog; m_rooms must
    // therefore outlive the selector window.
    parts.askGroupName = [this](HWND owner, std::string& name) {
        return m_rooms.AskRoomName(owner, "修改讨论组名称", name);
    };
    // Show returns the result itself, so done runs before this method returns; an empty done is
    // allowed.
    const int result = CSelectUserWnd::Show(parent, std::move(param), std::move(parts));
    if (done)
        done(result);
}

void CContactOpeners::ShowSelectUserToForward(HWND parent, std::shared_ptr<stSelection> chosen,
                                              std::function<void(int result)> done) {
    // The preset gets the own account as a bare jid, without the resource: "anna@host/pc" becomes
    // "anna@host". With no account service it gets an empty string.
    IAccountService* account = m_services ? m_services->account : nullptr;
    auto param = std::make_shared<stSelectUserParam>(
        ForwardPreset(account ? CJid(account->OwnJid()).bare() : std::string(), std::move(chosen)));
    ShowSelectUserWnd(parent, std::move(param), std::move(done));
}

void CContactOpeners::ShowSelectReceiversForMoment(HWND parent, std::shared_ptr<stSelection> chosen,
                                                   std::shared_ptr<stChosenMap> trees,
                                                   std::function<void(int result)> done) {
    // The lambda holds this plain pointer, so the org service has to live as long as the preset
    // may ask for counts.
    IOrgService* org = m_services ? m_services->org : nullptr;
    auto param = std::make_shared<stSelectUserParam>(MomentReceiversPreset(
        std::move(chosen), std::move(trees), [org](const std::string& id) -> std::optional<int> {
            int count = 0;
            if (org && org->GetDeptMemberCount(id, &count))
                return count;
            // An unknown count is reported as nullopt, which keeps it apart from a department that
            // really has 0 members.
            return std::nullopt;
        }));
    ShowSelectUserWnd(parent, std::move(param), std::move(done));
}
