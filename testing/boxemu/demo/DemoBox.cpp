// The demo's projection box: a box emulator on 127.0.0.1 that asks for its connection code while
// another PC holds it, and shows the picture it receives in a window. Writes "search <port>",
// "transfer <port>" and "code <code>" to the file named by --ports-file once it listens.
#include <QApplication>
#include <QCommandLineParser>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTimer>

#include "DemoBoxScreen.h"
#include "boxemu/BoxEmulator.h"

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
    ConfigureDemoBox(box, code);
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

    DemoBoxScreen screen(box, code);
    screen.view().show();
    QTimer refresh;
    QObject::connect(&refresh, &QTimer::timeout, [&] { screen.Tick(); });
    refresh.start(100);
    return app.exec();
}
