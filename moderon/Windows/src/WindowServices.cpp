/*
 * Supplies the windows with one shared table of callable services, filled on first use with the
 * real login data, error texts, URL opener, web addresses and icon, and opens web pages through
 * it. Callers get a reference, so a replaced entry takes effect on the next call.
 */
#include "moderon_windows/WindowServices.h"

#include "confera_shared/CProductInfo.h"
#include <QApplication>

#include "confera_shared/MainLog.h"
#include "moderon_logic/LoginMgr.h"
#include "moderon_logic/MgrTexts.h"
#include "moderon_logic/WebAddress.h"
#include "qtutil/ShellHelpers.h"

namespace moderon {

WindowServices& windowServices() {
    static WindowServices services{
        [] {
            const LoginMgr& login = LoginMgr::instance();
            return LiveUser{login.getAccount(), login.getPassword(), login.getUserId(), login.getUserType()};
        },
        [](int code) { return getMgrErrDesc(code); },
        [](const QString& url, std::function<void()> failed) {
            return qtutil::openUrl(url, std::move(failed));
        },
        [](const QString& path) { return confera::CProductInfo::instance().webUrl(path); },
        [] { return QApplication::windowIcon(); },
    };
    return services;
}

bool openWebPage(const QString& url) {
    // The lambda owns this copy, so the pointer it logs stays valid even if the opener runs the
    // callback after this function has returned.
    const QByteArray logged = urlForLog(url).toLocal8Bit();
    const auto failed = [logged] { confera::mainLogWarn("Open webSite %s fail.", logged.constData()); };
    // As with ShellExecute, 33 means opened, while 32 or less is a failure and is logged here at
    // once.
    if (windowServices().openUrl(url, failed) > 32)
        return true;
    failed();
    return false;
}

}  // namespace moderon
