#include "browser/CefAutoInit.h"

#include <QCoreApplication>
#include <QDir>
#include <QWebEngineProfile>

#include "BrowserInternal.h"
#include "browser/V8BaseHandler.h"

namespace {
CCefAutoInit* g_instance = nullptr;
}  // namespace

CCefAutoInit::CCefAutoInit(const CCefSettings& settings,
                           const std::vector<CV8BaseHandler*>& extensionHandlers)
    : m_settings(settings) {
    if (g_instance || QCoreApplication::instance())
        return;
    // The engine shares its GL context with the widgets; this must precede the application object.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    g_instance = this;
    m_succ = true;
    for (CV8BaseHandler* h : extensionHandlers)
        if (h)
            h->RegisterExtension();
}

CCefAutoInit::~CCefAutoInit() {
    if (g_instance == this)
        g_instance = nullptr;
}

bool CCefAutoInit::IsInitSucc() const { return m_succ; }

CCefAutoInit* CCefAutoInit::Instance() { return g_instance; }

const CCefSettings& CCefAutoInit::GetSettings() const { return m_settings; }

namespace browser::detail {

QWebEngineProfile* Profile() {
    static QWebEngineProfile* profile = [] {
        QWebEngineProfile* p = QWebEngineProfile::defaultProfile();
        if (CCefAutoInit* init = CCefAutoInit::Instance()) {
            const CCefSettings& s = init->GetSettings();
            if (!s.userAgent.empty())
                p->setHttpUserAgent(QString::fromStdString(s.userAgent));
            if (!s.dataPath.empty()) {
                QDir().mkpath(QString::fromStdString(s.dataPath));
                p->setPersistentStoragePath(QString::fromStdString(s.dataPath));
            }
            if (!s.cachePath.empty()) {
                QDir().mkpath(QString::fromStdString(s.cachePath));
                p->setCachePath(QString::fromStdString(s.cachePath));
            }
            const std::string& lang = s.acceptLanguage.empty() ? s.locale : s.acceptLanguage;
            if (!lang.empty())
                p->setHttpAcceptLanguage(QString::fromStdString(lang));
        }
        return p;
    }();
    return profile;
}

}  // namespace browser::detail
