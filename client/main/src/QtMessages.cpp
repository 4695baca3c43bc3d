/*
 * Puts a filter before Qt's message handler that passes each listed text on once and drops its
 * repeats. Other messages go to the previous handler unchanged.
 */
#include "main/QtMessages.h"

#include <atomic>

#include <QString>
#include <QtGlobal>

namespace {

// Lines printed once: each is Qt's text of a retried failure.
struct OnceLine {
    const char* text;
    std::atomic<bool> printed{false};
};
OnceLine g_onceLines[] = {{"PulseAudioService: pa_context_connect() failed"}};

QtMessageHandler g_previous = nullptr;

void Filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    for (OnceLine& line : g_onceLines)
        if (message == QLatin1String(line.text) && line.printed.exchange(true))
            return;
    if (g_previous)
        g_previous(type, context, message);
}

}  // namespace

void InstallQtMessageFilter() {
    // Installing twice would make g_previous point to Filter itself, and it would call itself
    // without end.
    static std::atomic<bool> installed{false};
    if (installed.exchange(true))
        return;
    g_previous = qInstallMessageHandler(Filter);
}
