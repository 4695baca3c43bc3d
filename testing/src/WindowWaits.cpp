/*
 * Helps tests of Qt widgets: it waits for windows to appear or go, sends mouse events, loads
 * styles and translations, and judges drawn pixels. The waits run the event loop through
 * PumpUntil, so they belong on the GUI thread. The colour checks render the widget's whole window,
 * so backgrounds drawn by its parents are included.
 */
#include "testing/WindowWaits.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QResource>
#include <QSaveFile>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "testing/EventLoop.h"

namespace vt::test {

bool ShowAndWait(QWidget* window) {
    window->show();
    return WaitShown(window);
}

bool WaitShown(QWidget* window) {
    // There is no window handle until the native window exists, and drawing makes sense only once
    // it is exposed.
    return vt::test::PumpUntil(
        [window] { return window->windowHandle() && window->windowHandle()->isExposed(); });
}

bool WaitDeleted(const QPointer<QObject>& object) {
    return vt::test::PumpUntil([&object] {
        // Qt holds back deleteLater while no event loop runs above the caller; asking for this
        // event type by name carries the deletion out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return object.isNull();
    });
}

// Does nothing unless VT_SCREENSHOT_DIR is set, so normal runs write no pictures.
void SaveGrab(QWidget* window, const QString& name) {
    const QByteArray dir = qgetenv("VT_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    vt::test::PumpFor(std::chrono::milliseconds(100));
    // The widget, not the screen: Xvfb has no compositor, so the translucent shadow keeps its alpha
    // only in the widget's own rendering.
    window->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

namespace {

// Shared by the events of one drag; only a press sets it, so a press has to come first.
QPoint g_windowWaitsPressOrigin;

}  // namespace

// Positions count from where the widget's corner was at the press, so a drag that moves the widget
// keeps a steady path. Pressed at (100,100), a move to (30,10) is (130,110) on the screen; if the
// widget has since moved to (120,100), it receives (10,10).
void SendMouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons) {
    if (type == QEvent::MouseButtonPress)
        g_windowWaitsPressOrigin = widget->mapToGlobal(QPoint(0, 0));
    const QPoint global = g_windowWaitsPressOrigin + pos;
    // A move names no button as its cause, other events name the left one; the buttons argument
    // tells which are held.
    QMouseEvent e(type, widget->mapFromGlobal(global), global,
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &e);
}

// The rules go by object name, so a renamed widget loses its look.
QString KitDemoStyleSheet() {
    return QStringLiteral(
        "#dlgFrameROUND_B, #dlgFrameROUND_S { background: #ffffff; border: 1px solid #c8c8c8; border-radius: "
        "4px; }"
        "#dlgFrameRECT { background: #ffffff; border: 1px solid #c8c8c8; }"
        "#dlgTitleBarROUND, #dlgTitleBarRECT { background: #2d8cf0; color: #ffffff; }"
        "#dlgTitleBarROUND { border-top-left-radius: 4px; border-top-right-radius: 4px; }"
        "#titleText { color: #ffffff; font-weight: bold; }"
        "#titleMinBtn, #titleRestoreBtn, #titleMaxBtn, #titleCloseBtn { color: #ffffff; border: none;"
        " min-width: 32px; min-height: 28px; }"
        "#titleCloseBtn[isHover=\"true\"] { background: #e81123; }"
        "#frameBtns { background: #f4f4f4; min-height: 48px; }"
        "#frameBtns QPushButton { min-width: 72px; min-height: 26px; }"
        "#arrowDlg_clientWidget QToolButton { border: none; padding: 4px 10px; }"
        "#menu_first { border-top: 1px solid #2d8cf0; } #menu_last { border-bottom: 1px solid #2d8cf0; }"
        "#CTabBar { background: #eef3fb; } #CTabButton { border: none; padding: 6px 14px; }"
        "#CTabButton:checked { background: #ffffff; border-bottom: 2px solid #2d8cf0; }");
}

PluginLooks::PluginLooks(const QString& name) {
    const QString res = qEnvironmentVariable("VT_BIN_DIR") + QStringLiteral("/Res/");
    QFile style(res + name + QStringLiteral(".qss"));
    rcc_ = res + name + QStringLiteral(".rcc");
    // Stops at the first failure and leaves the later parts unloaded, yet the constructor goes on;
    // callers have to look at loaded.
    loaded = style.open(QIODevice::ReadOnly) && QResource::registerResource(rcc_) &&
             translator_.load(res + name + QStringLiteral("_zh_CN.qm")) &&
             qtTranslator_.load(res + QStringLiteral("qt_zh_CN.qm"));
    // Qt asks the translator installed last first, so the plugin's texts win over Qt's own.
    QApplication::installTranslator(&qtTranslator_);
    QApplication::installTranslator(&translator_);
    QString sheet = QString::fromUtf8(style.readAll());
    // Drops the scale factor, which Qt style sheets do not understand: "12px*SCREENSCALE" becomes
    // "12px".
    sheet.replace(QRegularExpression(QStringLiteral("([0-9.]+)px\\*SCREENSCALE")), QStringLiteral("\\1px"));
    qApp->setStyleSheet(sheet);
}

PluginLooks::~PluginLooks() {
    // Cleared, not put back to an earlier sheet, so two of these objects must not overlap. It goes
    // before the resources its rules may use.
    qApp->setStyleSheet(QString());
    QApplication::removeTranslator(&translator_);
    QApplication::removeTranslator(&qtTranslator_);
    QResource::unregisterResource(rcc_);
}

QColor ShownAt(QWidget* widget, QPoint inside) {
    QWidget* window = widget->window();
    // The point is used as a pixel index, which fits a device pixel ratio of 1.
    return window->grab().toImage().pixelColor(widget->mapTo(window, inside));
}

::testing::AssertionResult Readable(QWidget* widget, QPoint inside) {
    // The text colour comes from the palette, not from the picture, so the point should lie beside
    // the letters.
    const QColor text = widget->palette().color(widget->foregroundRole());
    const QColor behind = ShownAt(widget, inside);
    // The sum runs from 0 to 765: white on #2d8cf0 gives 210 + 115 + 15 = 340 and passes, #c8c8c8
    // on white gives 165 and fails.
    const int distance = qAbs(text.red() - behind.red()) + qAbs(text.green() - behind.green()) +
                         qAbs(text.blue() - behind.blue());
    // A translucent pixel has no settled colour to compare with, so it fails.
    if (behind.alpha() == 255 && distance > 200)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << widget->objectName().toStdString() << ": text " << text.name().toStdString() << " on "
           << behind.name(QColor::HexArgb).toStdString();
}

::testing::AssertionResult MarkShown(QWidget* widget, QPoint corner) {
    QWidget* window = widget->window();
    const QImage picture =
        window->grab().toImage().copy(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()));
    // The corner must lie on plain background, as all other pixels are compared with it.
    const QColor behind = picture.pixelColor(corner);
    int marked = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            const int distance = qAbs(c.red() - behind.red()) + qAbs(c.green() - behind.green()) +
                                 qAbs(c.blue() - behind.blue());
            marked += distance > 200 ? 1 : 0;
        }
    }
    // Ten pixels are asked for, so a few stray ones do not pass for a mark.
    if (behind.alpha() == 255 && marked >= 10)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << widget->objectName().toStdString() << ": " << marked << " pixels stand out from "
           << behind.name(QColor::HexArgb).toStdString();
}

// Keeps an icon that is already there and otherwise writes a plain 16 by 16 square.
bool EnsureProgramIcon(int id) {
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/Res/%1.png").arg(id);
    if (QFile::exists(path))
        return true;
    // QSaveFile does not create missing folders.
    QDir().mkpath(QFileInfo(path).path());
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(QColor(0x20, 0x80, 0xE0));
    // Written under a temporary name and renamed by commit, so another process does not meet a
    // half-written icon.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit();
}

}  // namespace vt::test
