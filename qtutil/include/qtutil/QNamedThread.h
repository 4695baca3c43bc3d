// A QThread whose system thread carries the object's name (the class name when it has none).
#pragma once

#include <QThread>

#include "qtutil/Namespace.h"

namespace QTUTIL_HIDDEN qtutil {

// Names the calling thread (the system keeps 15 bytes; log lines get the full name).
void setThreadName(const char* name);

class QNamedThread : public QThread {
    Q_OBJECT
public:
    explicit QNamedThread(QObject* parent = nullptr);

protected:
    // Names the thread, then runs its event loop. Subclasses that replace run call
    // applyThreadName first.
    void run() override;
    void applyThreadName();
};

}  // namespace qtutil
