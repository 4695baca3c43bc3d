// The engine's thread of a test: a thread of its own on which init, the calls and uninit run.
#pragma once

#include <functional>

#include <QObject>
#include <QThread>

#include "plenova/Plenova.h"

namespace plenova_test {

class EngineThread {
public:
    EngineThread() {
        m_thread.start();
        m_anchor.moveToThread(&m_thread);
    }
    ~EngineThread() {
        run([] { getPlenova()->uninit(); });
        m_thread.quit();
        m_thread.wait();
    }
    QThread* thread() { return &m_thread; }
    void run(const std::function<void()>& fn) {
        QMetaObject::invokeMethod(&m_anchor, fn, Qt::BlockingQueuedConnection);
    }
    template <class T>
    T ask(const std::function<T()>& fn) {
        T value{};
        run([&] { value = fn(); });
        return value;
    }

private:
    QThread m_thread;
    QObject m_anchor;
};

}  // namespace plenova_test
