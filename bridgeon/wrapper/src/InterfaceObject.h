// The base of every interface implementation: a QObject living on the SDK thread, made after
// CPlenova, holding the registered callback (read and written on the SDK thread only) and
// delivering engine events to it under the exception guard.
#pragma once

#include <QObject>

#include "CPlenova.h"
#include "Conversions.h"
#include "SdkCall.h"

namespace bridgeon {

template <class Callback>
class InterfaceObject : public QObject {
public:
    InterfaceObject() {
        RegisterMetaTypes();
        moveToThread(CPlenova::instance().sdkThread());
    }

protected:
    // No event runs in the old callback once this returns.
    void StoreCallback(Callback* callback) { SdkStore(this, m_callback, callback); }
    // fn(callback) when one is registered.
    template <class Fn>
    void Notify(Fn fn) {
        if (m_callback)
            fn(m_callback);
    }
    // Connects an engine signal to fn on this object's thread (queued there when the engine emits
    // elsewhere); fn runs under the exception guard.
    template <class Sender, class Signal, class Fn>
    void OnEvent(Sender* sender, Signal signal, const char* where, Fn fn) {
        connect(sender, signal, this, [where, fn](auto&&... args) { Guarded(where, [&] { fn(args...); }); });
    }
    // An engine signal whose arguments go unchanged to the callback's method.
    template <class Sender, class Signal, class Method>
    void Forward(Sender* sender, Signal signal, const char* where, Method method) {
        OnEvent(sender, signal, where,
                [this, method](auto&&... args) { Notify([&](Callback* c) { (c->*method)(args...); }); });
    }

    Callback* m_callback = nullptr;
};

}  // namespace bridgeon
