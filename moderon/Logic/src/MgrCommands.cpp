#include "moderon_logic/MgrCommands.h"

#include <QFile>
#include <QMap>

#include "confera_shared/MainLog.h"
#include "qtutil/CmdParamDeal.h"
#include "qtutil/IniFile.h"
#include "qtutil/Registry.h"

namespace moderon {

MgrCommandLine parseMgrCommandLine(const QString& command) {
    qtutil::CmdParamDeal params;
    params.parse(command, QStringLiteral(" "), QStringLiteral("="));
    MgrCommandLine line;
    line.doValue = params.value(QStringLiteral("-do"));
    if (line.doValue == QLatin1String("stop")) {
        line.command = MgrCommand::Stop;
    } else if (line.doValue == QLatin1String("cfg")) {
        line.command = MgrCommand::Cfg;
        const QByteArray path = QByteArray::fromBase64(params.value(QStringLiteral("-param")).toLocal8Bit());
        line.cfgFile = QString::fromLocal8Bit(path);
    }
    return line;
}

bool applyRegCfg(const QString& iniPath) {
    bool ok = true;
    QMap<QString, QString> deletions;
    if (!qtutil::GetIniFileSection(iniPath, QStringLiteral("REGDEL"), deletions))
        confera::mainLogDebug("GetIniFileSection(REGDEL) failed!");
    for (auto it = deletions.cbegin(); it != deletions.cend(); ++it) {
        const int err = qtutil::DelRegKey(it.value());
        if (err != 0) {
            ok = false;
            confera::mainLogWarn("DelRegKey:%s failed! (err:%d)", it.value().toLocal8Bit().constData(), err);
        }
    }
    QMap<QString, QString> additions;
    if (!qtutil::GetIniFileSection(iniPath, QStringLiteral("REGADD"), additions))
        confera::mainLogDebug("GetIniFileSection(REGADD) failed!");
    for (auto it = additions.cbegin(); it != additions.cend(); ++it) {
        const QString& entry = it.value();
        const int eq = entry.indexOf(QLatin1Char('='));
        const QString path = eq < 0 ? entry : entry.left(eq);
        const QString data = eq < 0 ? QString() : entry.mid(eq + 1);
        const int err = qtutil::SetRegKey(path, data);
        if (err != 0) {
            ok = false;
            confera::mainLogWarn("SetRegKey:%s failed! (err:%d)", path.toLocal8Bit().constData(), err);
        }
    }
    if (!iniPath.isEmpty())
        QFile::remove(iniPath);
    return ok;
}

}  // namespace moderon
