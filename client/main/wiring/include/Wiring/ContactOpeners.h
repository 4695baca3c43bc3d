// The contact windows of the program's window factory (client/Contacts): the add window (one at most,
// kept here; its default page lies under the web base) and the contact selector with its presets
// (its group-name question is the rooms' rename dialog). UI thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Contacts/AddWnd.h"
#include "Services/ContactService.h"
#include "Services/RoomService.h"
#include "dui/KeptWindow.h"

struct ClientServices;

class CContactOpeners : public virtual IContactOpeners {
public:
    // services: what the windows are made with; rooms: the rename dialog.
    CContactOpeners(const ClientServices* services, IRoomOpeners& rooms)
        : m_services(services), m_rooms(rooms) {}

    void ShowAddWnd(HWND owner, const std::string& url, int page) override;
    void ShowSelectUserWnd(HWND parent, std::shared_ptr<stSelectUserParam> param,
                           std::function<void(int result)> done) override;
    void ShowSelectUserToForward(HWND parent, std::shared_ptr<stSelection> chosen,
                                 std::function<void(int result)> done) override;
    void ShowSelectReceiversForMoment(HWND parent, std::shared_ptr<stSelection> chosen,
                                      std::shared_ptr<stChosenMap> trees,
                                      std::function<void(int result)> done) override;

    void SetWebBase(std::string webBase) { m_webBase = std::move(webBase); }
    // The open add window (tests), or null.
    CAddWnd* AddWindow() const { return m_add.Get(); }

private:
    const ClientServices* m_services;
    IRoomOpeners& m_rooms;
    std::string m_webBase;
    DuiLib::CKeptWindow<CAddWnd> m_add;
};
