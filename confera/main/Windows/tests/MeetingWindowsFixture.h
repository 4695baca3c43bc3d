// What the meeting window tests share: a temporary application folder and settings file, a clean
// engine journal, no login yet, and answering the modal windows a case opens.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include "plugin_api/LaunchetModule.h"

class QWidget;

namespace meetingwindowstest {

class MeetingWindowsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A quit asked while no event loop runs leaves every later modal loop ending at once; running
    // the application's loop for a moment clears that.
    static void clearMeetingQuitRequest();
    // Runs act on the next modal window once it shows, while the caller sits in its modal loop.
    static void whenModal(std::function<void(QWidget*)> act);
    // The engine journal's entries starting with prefix.
    static int engineCalls(const QString& prefix);
    void setPressureTest(bool on);
    // The local member, with role bits of the engine's member manager.
    static void makeLocalMember(short termId, char actor);

    QTemporaryDir m_folder;
    std::string m_program;
    LaunchetModule m_module{};
    const void* m_moduleBefore = nullptr;
};

}  // namespace meetingwindowstest
