#include "confera_shared/DumpText.h"

#include "scrivo/Scrivo.h"

namespace confera {

QByteArray dumpAppendText(const DumpAppendFields& f) {
    QByteArray text;
    text += "Module:" + f.module.toLocal8Bit() + "\n";
    text += "MeetVer:" + f.version.toLocal8Bit() + "\n";
    text += "ExeLastModied:" + f.exeModified.toLocal8Bit() + "\n";
    text += "DumpTime:" + f.dumpTime.toLocal8Bit() + "\n";
    text += QStringLiteral("MeetID:%1\n").arg(f.meetId).toLocal8Bit();
    text += QStringLiteral("PCID:%1\n").arg(f.pcId).toLocal8Bit();
    text += "IP:" + f.ip.toLocal8Bit() + "\n";
    text += "Client:" + f.client.toLocal8Bit() + "\n";
    text += "LastLogData:" + f.lastLog.left(kDumpLastLogMax) + "\n";
    return text;
}

QByteArray lastLogData() {
    QByteArray last(kDumpLastLogMax, '\0');
    const int n = ScrivoLastData(last.data(), last.size());
    return last.left(n > 0 ? n : 0);
}

}  // namespace confera
