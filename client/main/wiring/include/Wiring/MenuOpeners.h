// The menus and popups of the program's window factory (client/AuxWindows): the menus a window opens
// at a screen point, the session and message menus, the history calendar and the call-record popup,
// each made when it opens. UI thread.
#pragma once

#include <string>

#include "Services/MenuWindows.h"

struct ClientServices;

class CMenuOpeners : public virtual IMenuOpeners {
public:
    // services: what the menus ask (the signed-in account among them), where the calendar counts
    // the days' records and the call popup asks its pages (null: none).
    explicit CMenuOpeners(const ClientServices* services = nullptr) : m_services(services) {}

    void OpenMenu(ClientMenu menu, HWND owner, int x, int y) override;
    void OpenSessionMenu(HWND owner, int x, int y, bool pinned, bool service) override;
    void OpenMessageMenu(HWND owner, int x, int y, const stMessageMenuRequest& request) override;
    void OpenHistoryCalendar(HWND owner, const std::string& conversation, int year, int month, int day,
                             int category, const std::string& search) override;
    void OpenCallDetails(HWND owner, int x, int y, const std::string& name, const std::string& number,
                         const std::string& avatar, bool below) override;

    // The services the windows are made with (null: none).
    const ClientServices* Services() const { return m_services; }

private:
    const ClientServices* m_services;
};
