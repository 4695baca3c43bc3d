#include "main/Graphics.h"

#include <QByteArray>
#include <QtGlobal>

void ChooseWindowGraphics() {
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", QByteArray("none"));
}
