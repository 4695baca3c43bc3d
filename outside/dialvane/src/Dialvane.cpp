/*
 * Borrows the host's QApplication or makes one for the call, then runs the window modally until it
 * closes.
 */
#include "dialvane/Dialvane.h"

#include <memory>

#include <QApplication>

#include "DialvaneWindow.h"

namespace {

// QApplication keeps a reference to its argument count.
int g_dialvaneArgc = 0;

}  // namespace

int Init(void*, const wchar_t* command) {
    // Declared outside the window's block, so the window is destroyed before an application made
    // here.
    std::unique_ptr<QApplication> own;
    if (!QCoreApplication::instance())
        own = std::make_unique<QApplication>(g_dialvaneArgc, nullptr);
    else if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return -1;
    const QString text = command ? QString::fromWCharArray(command) : QString();
    {
        DialvaneWindow window(DialvaneWindow::meetingNumber(text));
        window.exec();
    }
    return 0;
}
