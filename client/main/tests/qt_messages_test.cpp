#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "main/QtMessages.h"

namespace {

std::mutex g_mutex;
std::vector<QString> g_lines;

void Keep(QtMsgType, const QMessageLogContext&, const QString& message) {
    std::lock_guard lock(g_mutex);
    g_lines.push_back(message);
}

}  // namespace

// The sound server's retried failure is printed once, from whichever thread; other lines each time.
TEST(QtMessages, ARetriedSoundServerFailureIsPrintedOnceAndOtherLinesEachTime) {
    qInstallMessageHandler(Keep);
    InstallQtMessageFilter();
    InstallQtMessageFilter();  // once: a second filter would not chain to the first
    for (int i = 0; i < 3; ++i) {
        std::thread([] { qWarning("PulseAudioService: pa_context_connect() failed"); }).join();
        qWarning("PulseAudioService: pa_context_connect() failed");
        qWarning("another line");
    }
    qInstallMessageHandler(nullptr);
    const std::vector<QString> expected{"PulseAudioService: pa_context_connect() failed", "another line",
                                        "another line", "another line"};
    EXPECT_EQ(g_lines, expected);
}
