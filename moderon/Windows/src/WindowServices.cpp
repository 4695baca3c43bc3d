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
        [](const QString& url) { return qtutil::openUrl(url); },
        [](const QString& path) { return confera::CProductInfo::instance().webUrl(path); },
        [] { return QApplication::windowIcon(); },
    };
    return services;
}

bool openWebPage(const QString& url) {
    if (windowServices().openUrl(url) > 32)
        return true;
    confera::mainLogWarn("Open webSite %s fail.", urlForLog(url).toLocal8Bit().constData());
    return false;
}

}  // namespace moderon
