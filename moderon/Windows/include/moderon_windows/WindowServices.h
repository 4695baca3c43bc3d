// What the management client's windows ask of the rest of the client: the logged-in user, the
// engine's error texts and the opening of web pages. The application fills these in at start-up
// and after a login; tests replace them.
#pragma once

#include <functional>

#include <QIcon>
#include <QString>

namespace moderon {

// The logged-in user as the windows need it.
struct LiveUser {
    QString account;
    QString passwordHash;  // lower-case hex MD5, as sent to the engine
    QString userId;        // decimal text
    int userType = 0;      // 1: may edit every live
};

struct WindowServices {
    std::function<LiveUser()> user;
    // The text of an engine error code.
    std::function<QString(int code)> errorText;
    // Opens a web page; above 32 is success. failed runs later when the browser's start fails
    // after all (the desktop's opener finds none).
    std::function<int(const QString& url, std::function<void()> failed)> openUrl;
    // The address of a page of the product's web site.
    std::function<QString(const QString& path)> webUrl;
    // The product's icon (tray, about box).
    std::function<QIcon()> productIcon;
};

// The process-wide services, with working defaults (the login manager's user, the engine's error
// texts, the system browser, the product's web site, the application's icon).
WindowServices& windowServices();

// Opens the page; a failure, also one the opener reports later, is logged without the query (it
// carries the account and password hash). True when the opener started.
bool openWebPage(const QString& url);

}  // namespace moderon
