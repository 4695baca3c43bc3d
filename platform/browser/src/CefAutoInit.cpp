/*
 * The first object made before the application claims g_instance, turns on GL sharing and lets the
 * handlers register; any other stays inert with m_succ false.
 */
#include "browser/CefAutoInit.h"

#include <QCoreApplication>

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
    // Set before the handlers run, so their registration can already use Instance().
    g_instance = this;
    m_succ = true;
    for (CV8BaseHandler* h : extensionHandlers)
        if (h)
            h->RegisterExtension();
}

CCefAutoInit::~CCefAutoInit() {
    // A refused second object must not clear the pointer to the first.
    if (g_instance == this)
        g_instance = nullptr;
}

bool CCefAutoInit::IsInitSucc() const { return m_succ; }

CCefAutoInit* CCefAutoInit::Instance() { return g_instance; }

const CCefSettings& CCefAutoInit::GetSettings() const { return m_settings; }
