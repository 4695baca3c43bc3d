/*
 * Packs a message code, its address lists and parameters into one IQ set and turns the service's
 * reply into a single report.
 */
#include "Tasks/TaskTransparent.h"

#include "Packets/StanzaTransparent.h"

TaskTransparent::TaskTransparent(const AddressMap& tos, const AddressMap& mute, const AddressMap& memberList,
                                 const std::map<std::string, std::string>& params, int code, int strategy,
                                 CVT::OnResult* result)
    : m_result(result) {
    makeIq(gloox::IQ::Set, "meeting");
    auto* stanza = new StanzaTransparent(code, strategy);
    stanza->setTos(tos);
    stanza->setMute(mute);
    stanza->setMemberList(memberList);
    stanza->setParams(params);
    // The IQ owns the stanza from here on and deletes it, so it is not freed here.
    m_iq->addExtension(stanza);
}

void TaskTransparent::onFailure(int code, const std::string& text) {
    if (m_result)
        m_result->onFailure(code, text);
}

void TaskTransparent::onResponse(const gloox::IQ& reply) {
    // Anything but a result IQ fails with 4. Success means that the service accepted the message,
    // not that a recipient has answered it.
    if (reply.subtype() != gloox::IQ::Result) {
        fail(4);
        return;
    }
    if (takeReport() && m_result)
        m_result->onSuccess();
}
