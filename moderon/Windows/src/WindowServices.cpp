#include "moderon_windows/WindowServices.h"

#include "confera_shared/CProductInfo.h"
#include "confera_shared/MainLog.h"
#include "moderon_logic/WebAddress.h"
#include "qtutil/ShellHelpers.h"

namespace moderon {

WindowServices& windowServices() {
    static WindowServices services{
        [] { return LiveUser{}; },
        [](int code) { return QStringLiteral("error %1").arg(code); },
        [](const QString& url) { return qtutil::openUrl(url); },
        [](const QString& path) { return confera::CProductInfo::instance().webUrl(path); },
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
