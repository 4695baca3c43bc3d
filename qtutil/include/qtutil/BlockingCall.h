// The one way to make a blocking call into another thread: fn runs directly when the caller is
// already on target's thread, and otherwise on that thread while the caller waits. When target's
// thread is not running the call is refused (logged, false) instead of waiting for ever.
#pragma once

#include <utility>

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include "qtutil/Namespace.h"

namespace QTUTIL_HIDDEN qtutil {

// True when fn ran. fn must not wait for the calling thread.
template <class Fn>
bool callBlocking(QObject* target, Fn&& fn) {
    QThread* thread = target ? target->thread() : nullptr;
    if (thread && thread == QThread::currentThread()) {
        fn();
        return true;
    }
    if (!thread || !thread->isRunning()) {
        qWarning("blocking call refused: the target thread is not running");
        return false;
    }
    return QMetaObject::invokeMethod(target, std::forward<Fn>(fn), Qt::BlockingQueuedConnection);
}

}  // namespace qtutil
