#include "qtutil/QNamedThread.h"

#include "win/Thread.h"

namespace QTUTIL_HIDDEN qtutil {

void setThreadName(const char* name) {
    if (name)
        SetThreadName(name);
}

QNamedThread::QNamedThread(QObject* parent) : QThread(parent) { setObjectName("QNamedThread"); }

void QNamedThread::run() {
    applyThreadName();
    exec();
}

void QNamedThread::applyThreadName() {
    QString name = objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(metaObject()->className());
    setThreadName(name.toUtf8().constData());
}

}  // namespace qtutil
