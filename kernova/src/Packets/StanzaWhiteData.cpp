#include "Packets/StanzaWhiteData.h"

#include "Packets/PacketText.h"

StanzaWhiteData::StanzaWhiteData(const TextMap& tos, const TextMap& params, const std::string& recordId)
    : m_ser("create"), m_recordId(recordId), m_tos(tos), m_params(params) {}

StanzaWhiteData::StanzaWhiteData(const std::string& recordId, const std::string& ser)
    : m_ser(ser), m_recordId(recordId) {}

StanzaWhiteData::StanzaWhiteData(const gloox::Tag* tag) {
    m_action = "data-wb";
    if (!tag)
        return;
    m_ser = tag->findAttribute("ser");
    for (const gloox::Tag* child : tag->children()) {
        if (child->name() == "wb-record-id") {
            m_recordId = child->cdata();
        } else if (child->name() == "params") {
            for (const gloox::Tag* param : child->children())
                m_params[param->name()] = param->cdata();
        }
    }
}

StanzaWhiteData::~StanzaWhiteData() = default;

gloox::Tag* StanzaWhiteData::tag() const {
    gloox::Tag* t = meetingTag("data-wb");
    t->addAttribute("ser", m_ser);
    if (m_ser == "create") {
        auto* tos = new gloox::Tag(t, "tos");
        for (const auto& [name, text] : m_tos)
            packet::addChild(tos, name, text);
        if (!m_recordId.empty())
            packet::addChild(t, "wb-record-id", m_recordId);
        auto* params = new gloox::Tag(t, "params");
        for (const auto& [name, text] : m_params)
            packet::addChild(params, name, text);
    } else if (m_ser == "delete" || m_ser == "query") {
        packet::addChild(t, "wb-record-id", m_recordId);
    }
    return t;
}

gloox::StanzaExtension* StanzaWhiteData::clone() const { return new StanzaWhiteData(*this); }
