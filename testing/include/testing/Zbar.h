// Reading a QR picture back with zbarimg (zbar-tools), a decoder independent of the encoder.
// Header only; Qt Core.
#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace vt::test {

inline bool HaveZbar() { return !QStandardPaths::findExecutable("zbarimg").isEmpty(); }

// The text zbarimg reads from the picture file; false when it reads none.
inline bool ZbarReadFile(const QString& path, QString* text) {
    QProcess zbar;
    zbar.start(QStandardPaths::findExecutable("zbarimg"), {"--raw", "-q", path});
    if (!zbar.waitForFinished(30000) || zbar.exitStatus() != QProcess::NormalExit || zbar.exitCode() != 0)
        return false;
    *text = QString::fromUtf8(zbar.readAllStandardOutput());
    if (text->endsWith('\n'))
        text->chop(1);
    return true;
}

}  // namespace vt::test
