// The meeting's part in the fault handler of qtutil: what the dump says and whether the launcher
// starts the meeting again (confera_logic/CrashRestart.h).
#include <cstdint>

#include <QFileInfo>

#include "confera/MeetingApp.h"
#include "confera_logic/CrashRestart.h"
#include "confera_shared/MainLog.h"
#include "plugin_api/LaunchetModule.h"
#include "qtutil/AppFolder.h"
#include "qtutil/CAppParameterI.h"
#include "qtutil/IniFile.h"
#include "qtutil/NBIniDatFile.h"
#include "qtutil/NBMTCmdLineAnalyse.h"
#include "utilix/SysUtil.h"
#include "win/Process.h"

namespace confera {

namespace {

// Empty when the launcher gave no module record or the record has no path.
QString crashLauncherPath() {
    const LaunchetModule* module = LaunchetModuleFrom(qtutil::moduleHandle());
    return module && module->path ? QString::fromUtf8(module->path) : QString();
}

}  // namespace

// init() calls this before the command line is parsed, so the fields start out empty;
// prepareCrashRestart() replaces them later.
void MeetingApp::installCrashHandling() {
    MeetingDumpCtrl::instance().setFields(DumpAppendFields());
    qtutil::CMiniDumpMakeCtrl::installFilter(&MeetingDumpCtrl::instance());
}

// Runs last in init(), because it needs m_version from initLog(), the parsed command and the
// opened block.
void MeetingApp::prepareCrashRestart() {
    DumpAppendFields fields;
    fields.module = appFileName();
    fields.version = m_version;
    fields.meetId = qtutil::CAppParameterI::instance().getMeetID();
    fields.pcId = qtutil::getUsrId();
    fields.ip = QString::fromStdString(GetLocalIP());
    fields.client = macText(QString::fromStdString(GetMacAddr()));
    MeetingDumpCtrl::instance().setFields(fields);
    // Points straight into the shared block, or is null when the block is not open.
    InstanceRecord* record = m_block.isOpen() ? static_cast<InstanceRecord*>(m_block.data()) : nullptr;
    MeetingDumpCtrl::prepareMeeting(qtutil::getAppDirPath(), qtutil::NBIniDatFile::instance(),
                                    crashLauncherPath(), m_command, record, uint32_t(GetCurrentProcessId()));
}

// Called before runAfterLoop(), so the handler already knows the loop is over if a shutdown step
// faults.
void MeetingApp::noteLoopEndedForCrash() { MeetingDumpCtrl::setLoopEnded(); }

// Withdraws the filter at the start of exitApp(), before the dialog and the application object are
// deleted.
void MeetingApp::removeCrashHandling() { qtutil::CMiniDumpMakeCtrl::installFilter(nullptr); }

// The write goes through a volatile pointer so that the compiler keeps it.
void MeetingApp::testDumpIfAsked() {
    if (!qtutil::NBMTCmdLineAnalyse::instance().has(QStringLiteral("-testdump")))
        return;
    mainLogErr("NBMeeting test dump function!");
    // An address in the unmapped first page.
    *reinterpret_cast<volatile int*>(uintptr_t(16)) = 1;
}

}  // namespace confera
