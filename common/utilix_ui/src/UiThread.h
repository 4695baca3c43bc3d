// Whether the caller runs on the application's UI thread (a QApplication exists and owns it).
#pragma once

#include <QApplication>
#include <QThread>

inline bool OnUiThread() {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    return app && QThread::currentThread() == app->thread();
}
