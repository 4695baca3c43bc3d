// The receiving side of transparent messages: hands each relayed message to every registered
// listener on the platform thread. The meeting manager passes it the meeting IQs whose action is
// "transparent". Listeners are not owned; one unregisters before it is destroyed.
#pragma once

#include <set>

#include <gloox/iqhandler.h>

#include <QObject>

#include "kernova/ITransparentListener.h"

class HandlerTransparentIQ : public QObject, public gloox::IqHandler {
public:
    static HandlerTransparentIQ& instance();

    // Any thread; takes effect on the platform thread, in the order called.
    void addListener(ITransparentListener* listener);
    void removeListener(ITransparentListener* listener);

    bool handleIq(const gloox::IQ& iq) override;
    void handleIqID(const gloox::IQ& iq, int context) override;

private:
    HandlerTransparentIQ();
    std::set<ITransparentListener*> m_listeners;  // platform thread only
};
