#include "Packets/StanzaTransparent.h"

#include <cinttypes>
#include <cstdio>

#include "Packets/PacketText.h"

namespace {
const char* const kAddressElements[] = {"jid", "conference-id", "group-id", "phone", "meet-id"};
}

StanzaTransparent::StanzaTransparent(int code, int strategy) : m_strategy(strategy), m_code(code) {
    m_action = "transparent";
}

StanzaTransparent::StanzaTransparent(const gloox::Tag* tag) {
    m_action = "transparent";
    if (!tag)
        return;
    for (const gloox::Tag* child : tag->children()) {
        if (child->name() == "operator") {
            m_operatorJid = child->cdata();
        } else if (child->name() == "params") {
            m_code = packet::toInt(child->findAttribute("code"));
            for (const gloox::Tag* param : child->children()) {
                if (param->name() != "member-list") {
                    m_params[param->name()] = param->cdata();
                    continue;
                }
                for (const gloox::Tag* address : param->children()) {
                    for (int kind = 0; kind < 5; ++kind) {
                        if (address->name() == kAddressElements[kind]) {
                            m_memberList.emplace(address->cdata(), kind);
                            break;
                        }
                    }
                }
            }
        }
    }
}

StanzaTransparent::~StanzaTransparent() = default;

const char* StanzaTransparent::addressElement(int kind) {
    return kind >= 0 && kind < 5 ? kAddressElements[kind] : nullptr;
}

void StanzaTransparent::writeAddresses(gloox::Tag* parent, const AddressMap& addresses) {
    for (const auto& [address, kind] : addresses) {
        if (const char* name = addressElement(kind))
            packet::addChild(parent, name, address);
    }
}

gloox::StanzaExtension* StanzaTransparent::newInstance(const gloox::Tag* tag) const {
    return new StanzaTransparent(tag);
}

gloox::Tag* StanzaTransparent::tag() const {
    gloox::Tag* t = meetingTag("transparent");
    auto* tos = new gloox::Tag(t, "tos");
    writeAddresses(tos, m_tos);
    if (!m_mute.empty())
        writeAddresses(new gloox::Tag(tos, "mute"), m_mute);
    auto* params = new gloox::Tag(t, "params");
    params->addAttribute("code", std::to_string(m_code));
    for (const auto& [name, value] : m_params)
        packet::addChild(params, name, value);
    if (!m_memberList.empty())
        writeAddresses(new gloox::Tag(params, "member-list"), m_memberList);
    char strategy[32];
    std::snprintf(strategy, sizeof strategy, "%lld", static_cast<long long>(m_strategy));
    packet::addChild(t, "trans-strategy", strategy);
    return t;
}

gloox::StanzaExtension* StanzaTransparent::clone() const { return new StanzaTransparent(*this); }
