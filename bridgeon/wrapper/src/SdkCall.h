// How every operation reaches the SDK thread: qtutil::callBlocking (directly when already there),
// with the exception guard of the SDK thread's events. A call the SDK thread cannot take (not
// started, or ended) returns false after a log line, and the caller keeps its default result.
#pragma once

#include <exception>
#include <string>

#include "WrapperLog.h"
#include "qtutil/BlockingCall.h"

namespace bridgeon {

// Runs fn; an exception that escapes it is logged and swallowed.
template <class Fn>
void Guarded(const char* where, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        BRIDGEON_LOG(2, where, std::string("uncaught exception ") + e.what());
    } catch (...) {
        BRIDGEON_LOG(2, where, "uncaught unknown exception");
    }
}

template <class Fn>
bool SdkCall(QObject* object, const char* where, Fn&& fn) {
    if (!object->thread()->isRunning() && object->thread() != QThread::currentThread()) {
        // Also to Qt's log: before initialize there is no logger yet.
        qWarning("%s: the SDK thread is not running: call refused", where);
        BRIDGEON_LOG(2, where, "the SDK thread is not running: call refused");
        return false;
    }
    return qtutil::callBlocking(object, [&] { Guarded(where, fn); });
}

// The result of fn on the SDK thread, or fallback when the call was refused.
template <class R, class Fn>
R SdkAsk(QObject* object, const char* where, R fallback, Fn&& fn) {
    R result = fallback;
    SdkCall(object, where, [&] { result = fn(); });
    return result;
}

// The engine slot's log name "Class::slot_name" of where, "Class::name".
inline std::string SlotName(const char* where) {
    std::string name = where;
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.insert(colon + 2, "slot_");
}

// As SdkCall, with text logged on the SDK thread under the slot's name, at the caller's line,
// before fn runs.
// (The caller's file and line come from the builtins: the clang of the fuzz build has no
// std::source_location.)
template <class Fn>
bool SdkCallLogged(QObject* object, const char* where, const std::string& text, Fn&& fn,
                   const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    return SdkCall(object, where, [&] {
        WrapperLog(0, file, line, SlotName(where).c_str(), text);
        fn();
    });
}

// As SdkAsk, with textOf(result) logged on the SDK thread under the slot's name, at the caller's
// line.
template <class R, class Fn, class TextOf>
R SdkAskLogged(QObject* object, const char* where, R fallback, Fn&& fn, TextOf&& textOf,
               const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    return SdkAsk(object, where, fallback, [&] {
        R result = fn();
        WrapperLog(0, file, line, SlotName(where).c_str(), textOf(result));
        return result;
    });
}

// Stores a callback pointer on the SDK thread, so no event runs in the old one afterwards; with
// the SDK thread stopped no event can run and the pointer is stored at once.
template <class P>
void SdkStore(QObject* object, P& slot, P value) {
    if (!object->thread()->isRunning() || object->thread() == QThread::currentThread()) {
        slot = value;
        return;
    }
    if (!qtutil::callBlocking(object, [&] { slot = value; }))
        slot = value;  // the thread ended meanwhile
}

}  // namespace bridgeon

// Operations that only forward to the engine manager mgr() (a function):
// BRIDGEON_ASK answers the manager's value (the default when the call is refused), BRIDGEON_DO
// passes nothing back.
#define BRIDGEON_ASK(Class, type, name, mgr)                                                            \
    type Class::name() {                                                                                \
        return ::bridgeon::SdkAsk(this, #Class "::" #name, type(), [] { return type(mgr()->name()); }); \
    }
#define BRIDGEON_DO(Class, name, mgr)                                        \
    void Class::name() {                                                     \
        ::bridgeon::SdkCall(this, #Class "::" #name, [] { mgr()->name(); }); \
    }
// One argument passed on unchanged.
#define BRIDGEON_DO1(Class, name, Arg, mgr)                                    \
    void Class::name(Arg a) {                                                  \
        ::bridgeon::SdkCall(this, #Class "::" #name, [&] { mgr()->name(a); }); \
    }
