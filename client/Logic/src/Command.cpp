#include <gloox/tag.h>

#include "Common/Constants.h"
#include "Logic/CommandMgr.h"

CCommandMgr::CCommand::CCommand(std::string action)
    : gloox::StanzaExtension(kExtCommand), m_action(std::move(action)) {}

CCommandMgr::CCommand::CCommand(const gloox::Tag* tag) : gloox::StanzaExtension(kExtCommand) {
    if (!tag)
        return;
    m_action = tag->findAttribute(CMD_ACTION);
    for (const gloox::Tag* child : tag->findChildren("item")) {
        stItem item;
        for (const gloox::Tag::Attribute* a : child->attributes())
            item.attributes[a->name()] = a->value();
        for (const gloox::Tag* value : child->children())
            item.values[value->findAttribute("name")] = value->cdata();
        m_items.push_back(std::move(item));
    }
}

const std::string& CCommandMgr::CCommand::filterString() const {
    static const std::string filter = std::string("/iq/command[@xmlns='") + XMLNS_COMMAND + "']";
    return filter;
}

gloox::Tag* CCommandMgr::CCommand::tag() const {
    auto* t = new gloox::Tag("command");
    t->setXmlns(XMLNS_COMMAND);
    t->addAttribute("level", "0");
    t->addAttribute(CMD_ACTION, m_action);
    for (const stItem& item : m_items) {
        auto* i = new gloox::Tag(t, "item");
        for (const auto& [name, value] : item.attributes)
            i->addAttribute(name, value);
        auto found = item.attributes.find("value");
        const bool personal = found != item.attributes.end() && found->second == CMD_LOG_COLLECTION;
        for (const auto& [name, value] : item.values) {
            auto* p = new gloox::Tag(i, "params", value);
            p->addAttribute("name", name);
            p->addAttribute("ptype", personal ? "per" : "pub");
        }
    }
    return t;
}
