#include "plenova/PlenovaControl.h"

#include <QColor>
#include <QMetaObject>

PlenovaControl& PlenovaControl::instance() {
    static PlenovaControl control;
    return control;
}

// Only calls and answers are dropped. The recording switch and the engine pointers stay as they
// are.
void PlenovaControl::reset() {
    std::lock_guard lock(m_mutex);
    m_calls.clear();
    m_answers.clear();
}

void PlenovaControl::record(const QString& text) {
    std::lock_guard lock(m_mutex);
    if (m_recording)
        m_calls.append({text, QThread::currentThread()});
}

void PlenovaControl::setRecording(bool on) {
    std::lock_guard lock(m_mutex);
    m_recording = on;
}

QList<PlenovaControl::Call> PlenovaControl::calls() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

QStringList PlenovaControl::callTexts() const {
    QStringList texts;
    // calls() returns a copy taken under the lock, so the loop runs without holding it.
    for (const Call& call : calls())
        texts << call.text;
    return texts;
}

QString PlenovaControl::findCall(const QString& prefix) const {
    for (const Call& call : calls()) {
        if (call.text.startsWith(prefix))
            return call.text;
    }
    // A null string means that no recorded call starts with the prefix.
    return QString();
}

void PlenovaControl::setAnswer(const QString& operation, const QVariant& value) {
    std::lock_guard lock(m_mutex);
    // An invalid value withdraws the answer, and answer() then returns an invalid QVariant for
    // that operation.
    if (value.isValid())
        m_answers.insert(operation, value);
    else
        m_answers.remove(operation);
}

QVariant PlenovaControl::answer(const QString& operation) const {
    std::lock_guard lock(m_mutex);
    return m_answers.value(operation);
}

bool PlenovaControl::runOnEngineThread(std::function<void()> fn, bool wait) {
    QObject* context;
    QThread* thread;
    {
        // The lock covers only the copying of the pointers. If it were held while fn runs or is
        // waited for, a call to record() or answer() from fn would block on the same mutex.
        std::lock_guard lock(m_mutex);
        context = m_context;
        thread = m_thread;
    }
    if (!context || !thread || !thread->isRunning())
        return false;
    // A blocking queued call to the current thread would deadlock, so fn runs directly. Without
    // wait it is queued even from the engine's own thread.
    if (wait && thread == QThread::currentThread()) {
        fn();
        return true;
    }
    return QMetaObject::invokeMethod(context, std::move(fn),
                                     wait ? Qt::BlockingQueuedConnection : Qt::QueuedConnection);
}

QThread* PlenovaControl::engineThread() const {
    std::lock_guard lock(m_mutex);
    return m_thread;
}

NBlogger* PlenovaControl::logger() const {
    std::lock_guard lock(m_mutex);
    return m_logger;
}

void PlenovaControl::setEngine(QThread* thread, QObject* context, NBlogger* logger) {
    std::lock_guard lock(m_mutex);
    m_thread = thread;
    m_context = context;
    m_logger = logger;
}

QImage PlenovaControl::testPatternFrame(int width, int height, int seq) {
    static const QRgb bars[] = {0xffffffff, 0xffffff00, 0xff00ffff, 0xff00ff00,
                                0xffff00ff, 0xffff0000, 0xff0000ff, 0xff000000};
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The width is split into eight bars, and seq shifts the colours. At width 1280, x = 320
        // gives bar 2, and with seq 2 the colour is entry 4, 0xffff00ff.
        for (int x = 0; x < width; ++x)
            line[x] = bars[((x * 8 / (width > 0 ? width : 1)) + seq) % 8];
    }
    return image;
}
