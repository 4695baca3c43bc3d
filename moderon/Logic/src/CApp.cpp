#include "moderon_logic/CApp.h"

namespace moderon {

namespace {
CApp* g_moderonApp = nullptr;
}  // namespace

CApp* CApp::instance() { return g_moderonApp; }

void CApp::setInstance(CApp* app) { g_moderonApp = app; }

QString CApp::launcherFileName() const {
    const QString path = launcherPath();
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

}  // namespace moderon
