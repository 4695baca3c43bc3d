/*
 * Creates Application objects for two known program ids, each carrying the process-wide version
 * text as it was at the start.
 */
#include "sheetkit/Application.h"

#include <mutex>

namespace sheetkit {

namespace {
std::mutex g_sheetkitVersionMutex;
QString g_sheetkitVersion = QStringLiteral("16.0");
}  // namespace

std::unique_ptr<Application> Application::start(const QString& progId) {
    if (progId != QLatin1String("Excel.Application") && progId != QLatin1String("Sheetkit.Application"))
        return nullptr;
    // Copied under the lock, so the emptiness check and the new object see the same text even if
    // another thread changes it.
    QString version;
    {
        std::lock_guard lock(g_sheetkitVersionMutex);
        version = g_sheetkitVersion;
    }
    if (version.isEmpty())
        return nullptr;
    // make_unique cannot reach the private constructor.
    return std::unique_ptr<Application>(new Application(version));
}

void Application::setInstalledVersion(const QString& version) {
    std::lock_guard lock(g_sheetkitVersionMutex);
    g_sheetkitVersion = version;
}

}  // namespace sheetkit
