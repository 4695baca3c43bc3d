/*
 * Prepares the process-wide state that each meeting window test starts from and puts it back
 * afterwards. SetUp points the module handle and the settings file at a temporary folder, then
 * empties the engine journal, login count and member list. The helpers then add a local member,
 * count journal entries or act on a modal window.
 */
#include "MeetingWindowsFixture.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "confera_logic/QMonitorExitThread.h"
#include "confera_windows/ExitDlg.h"
#include "confera_windows/LoginDlg.h"
#include "plenova/CLoginMgr.h"
#include "plenova/CMemberMgr.h"
#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"
#include "qtutil/AppFolder.h"
#include "qtutil/NBIniDatFile.h"
#include "testing/EventLoop.h"

namespace meetingwindowstest {

void MeetingWindowsTest::clearMeetingQuitRequest() {
    // The exit is queued first, because exec blocks until something ends its loop.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

void MeetingWindowsTest::SetUp() {
    clearMeetingQuitRequest();
    ASSERT_TRUE(m_folder.isValid());
    m_program = (m_folder.path() + "/launchet").toStdString();
    m_module.magic = LAUNCHET_MODULE_MAGIC;
    m_module.size = sizeof m_module;
    // Points into m_program, which therefore must not change while the module is in use.
    m_module.path = m_program.c_str();
    for (auto& s : m_module.strings)
        s = "";
    // Kept so that TearDown can restore it; the handle set next points at a member of this test
    // object, which dies with the test.
    m_moduleBefore = qtutil::moduleHandle();
    qtutil::setModuleHandle(&m_module);
    qtutil::NBIniDatFile::instance().setFile(m_folder.filePath("UserCfg.ini"));
    qtutil::NBIniDatFile::instance().writeString("lastSavePath", m_folder.filePath("saved"), "CFG");
    // These objects outlive a single test, so whatever an earlier one left in them is removed
    // here.
    PlenovaControl::instance().reset();
    LoginDlg::resetLoginCountForTest();
    ExitDlg::setExitType(1);
    getMemberInstance()->clearMembers();
    getMemberInstance()->setMeetInfo({});
}

void MeetingWindowsTest::TearDown() {
    confera::QMonitorExitThread::instance()->cancelExit();
    delete LoginDlg::existing();
    PlenovaControl::instance().reset();
    qtutil::setModuleHandle(m_moduleBefore);
    clearMeetingQuitRequest();
}

void MeetingWindowsTest::whenModal(std::function<void(QWidget*)> act) {
    // Call this before opening the window. The modal window of that moment is remembered and
    // passed over, so a nested window is found rather than the one already open.
    QWidget* before = QApplication::activeModalWidget();
    QTimer::singleShot(0, [act, before] {
        QWidget* modal = nullptr;
        vt::test::PumpUntil([&] {
            modal = QApplication::activeModalWidget();
            return modal && modal != before && modal->isVisible();
        });
        act(modal);
    });
}

int MeetingWindowsTest::engineCalls(const QString& prefix) {
    int n = 0;
    // Journal entries "a 1", "a 2" and "b" with the prefix "a" give 2.
    for (const QString& text : PlenovaControl::instance().callTexts())
        n += text.startsWith(prefix) ? 1 : 0;
    return n;
}

void MeetingWindowsTest::setPressureTest(bool on) {
    // Goes to the file chosen in SetUp, so the user's own settings are not touched.
    qtutil::NBIniDatFile::instance().writeInt("TESTING", on ? 1 : 0, "PRESSURE_TEST");
}

void MeetingWindowsTest::makeLocalMember(short termId, char actor) {
    CMemberMgr* members = getMemberInstance();
    Plenova::Contact self;
    self.id = termId;
    // The local id is set before the member with the same id is added.
    members->setMyself(self, termId);
    MemberLocalData data;
    data.member.termID = termId;
    data.member.name = "Local One";
    data.member.audioStatus = Plenova::A_CLOSED;  // a microphone, closed
    members->addMember(data, actor);
}

}  // namespace meetingwindowstest
