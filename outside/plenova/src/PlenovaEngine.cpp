/*
 * Starts and stops the simulated engine by creating a context object and registering it, with the
 * calling thread, at PlenovaControl. The context pointer also serves as the mark of being
 * initialised.
 */
#include "plenova/PlenovaEngine.h"

#include <QObject>
#include <QThread>

#include "ScriptPlayer.h"
#include "plenova/PlenovaControl.h"

namespace {

QObject* g_context = nullptr;  // lives on the engine's thread between init and uninit

}  // namespace

PLENOVA_ERR_DEF PlenovaEngine::init(const Plenova::SDKInitDat& data, NBlogger* logger) {
    PlenovaControl& control = PlenovaControl::instance();
    control.record(QStringLiteral("PlenovaEngine::init(%1,%2,%3,%4,%5,%6)")
                       .arg(QString::fromStdString(data.terminalType),
                            QString::fromStdString(data.deviceType), QString::fromStdString(data.language),
                            QString::fromStdString(data.dataDir), QString::fromStdString(data.s7),
                            QString::number(data.flag)));
    PLENOVA_ERR_DEF result = PlenovaAnswer("PlenovaEngine::init", PLENOVA_OK);
    if (result != PLENOVA_OK)
        return result;
    QString scriptError;
    // The script is loaded before anything is replaced, so a failure here leaves an earlier
    // context and its registration in place.
    if (!PlenovaLoadScript(&scriptError)) {
        qWarning("Plenova: meeting script %s", qUtf8Printable(scriptError));
        return PLENOVA_ERR_UNKNOWN;
    }
    delete g_context;
    // A QObject belongs to the thread that creates it. init must therefore run on the thread where
    // posted work is to be executed.
    g_context = new QObject;
    control.setEngine(QThread::currentThread(), g_context, logger);
    return PLENOVA_OK;
}

bool PlenovaEngine::isInited() const { return g_context != nullptr; }

bool PlenovaEngine::uninit() {
    PlenovaControl& control = PlenovaControl::instance();
    control.record(QStringLiteral("PlenovaEngine::uninit()"));
    if (!g_context)
        return false;
    // The context is withdrawn from the control before it is deleted, so later requests find none
    // and are turned down. The logger stays registered.
    control.setEngine(nullptr, nullptr, control.logger());
    delete g_context;
    g_context = nullptr;
    return true;
}
