// A program for the meeting's crash tests: sets the meeting's dump handling up in the folder given
// as its first argument, with the launcher and command text of the second and third, marks the
// event loop ended when the fourth is "ended", then faults.
#include <cstdint>

#include <unistd.h>

#include <QDir>
#include <QString>

#include "confera_logic/CrashRestart.h"

// The sanitizers of the test build would take the fault signals before the handler under test.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0:allow_user_segv_"
           "handler=1";
}

int main(int argc, char** argv) {
    if (argc < 5)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    if (!QDir::setCurrent(folder) || !QDir().mkpath(QStringLiteral("log")))
        return 3;
    qtutil::NBIniDatFile settings;
    settings.setFile(folder + QStringLiteral("UserCfg.ini"));

    confera::MeetingDumpCtrl& ctrl = confera::MeetingDumpCtrl::instance();
    confera::DumpAppendFields fields;
    fields.module = QStringLiteral("launchet");
    fields.version = QStringLiteral("2.1.0.7");
    fields.meetId = 4711;
    fields.pcId = QStringLiteral("PC-1");
    fields.ip = QStringLiteral("10.0.0.5");
    fields.client = QStringLiteral("00-11-22-AA-BB-CC");
    fields.lastLog = "last line\n";
    ctrl.setFields(fields);
    qtutil::CMiniDumpMakeCtrl::installFilter(&ctrl);

    confera::InstanceRecord record{0, int32_t(getpid()), 0x42, 4711};
    confera::MeetingDumpCtrl::prepareMeeting(folder, settings, QString::fromLocal8Bit(argv[2]),
                                             QString::fromLocal8Bit(argv[3]), &record, uint32_t(getpid()));
    if (QByteArray(argv[4]) == "ended")
        confera::MeetingDumpCtrl::setLoopEnded();
    // An address in the unmapped first page (a null store would be the sanitizer's).
    *reinterpret_cast<volatile int*>(uintptr_t(16)) = 1;
    return 0;
}
