/*
 * Sets QT_XCB_GL_INTEGRATION to "none" unless the user has set it, and later removes it so that
 * child processes do not inherit it; a user's own value stays untouched.
 */
#include "main/Graphics.h"

#include <QByteArray>
#include <QtGlobal>

namespace {

bool g_graphicsChosenHere = false;

}  // namespace

void ChooseWindowGraphics() {
    if (qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        return;
    qputenv("QT_XCB_GL_INTEGRATION", QByteArray("none"));
    g_graphicsChosenHere = true;
}

void KeepWindowGraphicsToThisProcess() {
    if (!g_graphicsChosenHere)
        return;
    qunsetenv("QT_XCB_GL_INTEGRATION");
    g_graphicsChosenHere = false;
}
