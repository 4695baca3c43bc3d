// What tests do to the engine stand-in: read the journal of every manager call (with its
// arguments and thread), script the answers of operations, run code (such as emitting any
// manager signal) on the engine's thread, and make test-pattern frames. Any thread may call it.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <type_traits>

#include <QHash>
#include <QImage>
#include <QStringList>
#include <QThread>
#include <QVariant>

#include "plenova_export.h"

class NBlogger;

class PLENOVA_API PlenovaControl {
public:
    struct Call {
        QString text;  // "CLoginMgr::login(token,_jid=a;_login_time=1)"
        QThread* thread;
    };

    static PlenovaControl& instance();

    // Forgets the journal and the answers; the managers' simulated state is left alone.
    void reset();
    void record(const QString& text);
    // Off: calls are no longer journalled (benchmarks make millions).
    void setRecording(bool on);
    QList<Call> calls() const;
    QStringList callTexts() const;
    // The first journal entry starting with prefix, or an empty text.
    QString findCall(const QString& prefix) const;

    // The answer of an operation ("CLoginMgr::getState"); an invalid value removes it.
    void setAnswer(const QString& operation, const QVariant& value);
    QVariant answer(const QString& operation) const;

    // Runs fn on the engine's thread, waiting for it when wait is set (directly when called there);
    // without wait fn is always queued, also from the engine's thread. False before init.
    bool runOnEngineThread(std::function<void()> fn, bool wait = true);
    QThread* engineThread() const;
    NBlogger* logger() const;

    // Colour bars shifted by seq, 32-bit RGB.
    static QImage testPatternFrame(int width, int height, int seq);

    // Engine side.
    void setEngine(QThread* thread, QObject* context, NBlogger* logger);

private:
    mutable std::mutex m_mutex;
    QList<Call> m_calls;
    QHash<QString, QVariant> m_answers;
    bool m_recording = true;
    QThread* m_thread = nullptr;
    QObject* m_context = nullptr;
    NBlogger* m_logger = nullptr;
};

// The scripted answer of operation, else fallback.
template <class T>
T PlenovaAnswer(const char* operation, const T& fallback) {
    QVariant v = PlenovaControl::instance().answer(QString::fromLatin1(operation));
    if (!v.isValid())
        return fallback;
    if constexpr (std::is_enum_v<T>)
        return static_cast<T>(v.toInt());
    else if constexpr (std::is_same_v<T, std::string>)
        return v.toString().toStdString();
    else
        return v.value<T>();
}

// Journals "<manager>::<op>(<args>)".
inline void PlenovaRecord(const char* manager, const char* op, const QString& args) {
    PlenovaControl::instance().record(
        QStringLiteral("%1::%2(%3)").arg(QLatin1String(manager), QLatin1String(op), args));
}

// Queues fn on the engine's thread, so that an event follows the call that caused it.
inline void PlenovaPost(std::function<void()> fn) {
    PlenovaControl::instance().runOnEngineThread(std::move(fn), false);
}
