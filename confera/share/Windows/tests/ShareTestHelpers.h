// Reading a QR picture back with zbarimg (zbar-tools), a decoder independent of the encoder.
#pragma once

#include <QPixmap>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace sharetest {

inline bool HaveZbar() { return !QStandardPaths::findExecutable("zbarimg").isEmpty(); }

// The text zbarimg reads from the picture (saved into folder); false when it reads none.
inline bool ZbarRead(const QPixmap& picture, const QString& folder, QString* text) {
    const QString path = folder + "/qr-read.png";
    if (!picture.save(path))
        return false;
    QProcess zbar;
    zbar.start(QStandardPaths::findExecutable("zbarimg"), {"--raw", "-q", path});
    if (!zbar.waitForFinished(30000) || zbar.exitStatus() != QProcess::NormalExit || zbar.exitCode() != 0)
        return false;
    *text = QString::fromUtf8(zbar.readAllStandardOutput());
    if (text->endsWith('\n'))
        text->chop(1);
    return true;
}

}  // namespace sharetest
