// The demo's projection box: a box emulator on 127.0.0.1 that asks for a connection code and shows
// the picture it receives in a window. Writes "search <port>", "transfer <port>" and "code <code>"
// to the file named by --ports-file once it listens.
#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTimer>

#include "boxemu/BoxEmulator.h"

namespace {

QImage DemoBoxPicture(const vt::test::FrameDecoder& screen) {
    QImage image(screen.width, screen.height, QImage::Format_RGB32);
    for (int y = 0; y < screen.height; ++y) {
        auto* line = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int x = 0; x < screen.width; ++x)
            line[x] = 0xFF000000u | screen.Pixel(x, y);
    }
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("veltis-demo-box");
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption portsFile("ports-file", "Where the ports and the code are written.", "file");
    const QCommandLineOption codeOption("code", "The connection code (default: four random digits).", "code");
    parser.addOption(portsFile);
    parser.addOption(codeOption);
    parser.process(app);

    const QString code = parser.isSet(codeOption)
                             ? parser.value(codeOption)
                             : QString::number(QRandomGenerator::global()->bounded(1000, 10000));
    vt::test::BoxEmulator box;
    box.discoveryAnswer = {{"DispName", QString::fromUtf8("演示投屏盒子")}, {"BoxID", "DEMO-BOX"}};
    box.connectAnswer = {{"RspCode", 0}, {"NeedCode", 1}, {"SessionID", 1}};
    box.codeAnswers.insert(code, QVariantMap{{"RspCode", 0}});
    if (!box.Start()) {
        qCritical("veltis-demo-box: cannot listen on 127.0.0.1");
        return 1;
    }
    if (parser.isSet(portsFile)) {
        QSaveFile out(parser.value(portsFile));
        const QByteArray text = "search " + QByteArray::number(box.udpPort()) + "\ntransfer " +
                                QByteArray::number(box.tcpPort()) + "\ncode " + code.toUtf8() + "\n";
        if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit()) {
            qCritical("veltis-demo-box: cannot write the ports file");
            return 1;
        }
    }

    QLabel view;
    view.setWindowTitle(QString::fromUtf8("演示投屏盒子 — 连接码 %1").arg(code));
    view.setAlignment(Qt::AlignCenter);
    view.setMinimumSize(640, 360);
    view.setText(QString::fromUtf8("等待投屏…  连接码 %1").arg(code));
    view.show();

    // While the client shares, the box asks for the next frame once the last one arrived (the
    // first of a share as a key frame) and shows the picture.
    int shown = 0;
    int asked = 0;
    int sn = 0;
    bool sharing = false;
    QTimer refresh;
    QObject::connect(&refresh, &QTimer::timeout, [&] {
        const bool nowSharing = box.connected() && box.Count(6) > box.Count(7);
        if (nowSharing && (!sharing || box.frames.size() >= asked)) {
            box.Send(81, QVariantMap{{"SN", ++sn}, {"IFrame", sharing ? 0 : 1}});
            asked = box.frames.size() + 1;
        }
        sharing = nowSharing;
        if (box.frames.size() == shown || box.screen.width <= 0 || box.screen.height <= 0)
            return;
        shown = box.frames.size();
        const QPixmap picture = QPixmap::fromImage(DemoBoxPicture(box.screen));
        view.setPixmap(picture.scaled(view.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    });
    refresh.start(100);
    return app.exec();
}
