/*
 * Decodes a live notice from its "table" child, whose "item" children are name and value pairs,
 * and builds the bare "system" element that StanzaLiveAck extends.
 */
#include "Packets/StanzaLive.h"

#include "Packets/Namespaces.h"
#include "Packets/PacketText.h"

StanzaLive::StanzaLive() : gloox::StanzaExtension(kExtLive) {}

StanzaLive::StanzaLive(const gloox::Tag* tag) : gloox::StanzaExtension(kExtLive) {
    const gloox::Tag* table = tag ? tag->findChild("table") : nullptr;
    // Without a table the fields keep their defaults: empty code and id, type 1.
    if (!table)
        return;
    m_code = table->findAttribute("code");
    for (const gloox::Tag* item : table->children()) {
        // An item such as name "liveType" with value "2" sets m_liveType to 2; unknown names are
        // ignored.
        if (item->name() != "item")
            continue;
        const std::string name = item->findAttribute("name");
        if (name == "liveId")
            m_liveId = item->findAttribute("value");
        else if (name == "liveType")
            m_liveType = packet::toInt(item->findAttribute("value"));
    }
}

StanzaLive::~StanzaLive() = default;

const std::string& StanzaLive::filterString() const {
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::string filter = filterPath("system", kNsLive);
    return filter;
}

gloox::StanzaExtension* StanzaLive::newInstance(const gloox::Tag* tag) const { return new StanzaLive(tag); }

gloox::Tag* StanzaLive::systemTag() {
    auto* t = new gloox::Tag("system");
    t->setXmlns(kNsLive);
    return t;
}

gloox::Tag* StanzaLive::tag() const { return systemTag(); }

gloox::StanzaExtension* StanzaLive::clone() const {
    // Copies field by field, so a field added to the class must be added here too.
    auto* copy = new StanzaLive();
    copy->m_code = m_code;
    copy->m_liveId = m_liveId;
    copy->m_liveType = m_liveType;
    return copy;
}
