#include "HandlerTransparentIQ.h"

#include "kernova_data/KernovaLog.h"
#include "Packets/Namespaces.h"
#include "Packets/StanzaTransparent.h"
#include "UniversalPlatform.h"

HandlerTransparentIQ& HandlerTransparentIQ::instance() {
    static HandlerTransparentIQ handler;
    return handler;
}

HandlerTransparentIQ::HandlerTransparentIQ() { moveToThread(&UniversalPlatform::instance()); }

void HandlerTransparentIQ::addListener(ITransparentListener* listener) {
    UniversalPlatform::instance().postTask([this, listener] { m_listeners.insert(listener); });
}

void HandlerTransparentIQ::removeListener(ITransparentListener* listener) {
    UniversalPlatform::instance().postTask([this, listener] { m_listeners.erase(listener); });
}

bool HandlerTransparentIQ::handleIq(const gloox::IQ& iq) {
    const auto* message = dynamic_cast<const StanzaTransparent*>(iq.findExtension(kExtMeeting));
    if (!message)
        return false;
    KLOG(0, "code = " << message->code());
    const std::set<ITransparentListener*> listeners = m_listeners;
    for (ITransparentListener* listener : listeners) {
        if (!listener)
            continue;
        std::string operatorJid = message->operatorJid();
        std::map<std::string, std::string> params = message->params();
        std::map<std::string, int> memberList = message->memberList();
        listener->onTransparentMessage(operatorJid, message->code(), params, memberList);
    }
    return true;
}

void HandlerTransparentIQ::handleIqID(const gloox::IQ& /*iq*/, int /*context*/) {}
