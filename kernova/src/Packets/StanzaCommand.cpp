/*
 * Reads received commands into items and writes the acknowledgement. The two directions use
 * separate fields: parsing fills the action and items, which tag() does not write, while tag()
 * uses the value and parameter map of the acknowledging constructor.
 */
#include "Packets/StanzaCommand.h"

#include "Packets/Namespaces.h"

StanzaCommand::StanzaCommand() : gloox::StanzaExtension(kExtCommand) {}

// Just the pointer to params is kept, and clone() copies that same pointer, so the map must stay
// alive until tag() has run on this object and its copies.
StanzaCommand::StanzaCommand(const std::string& value, const TextMap* params)
    : gloox::StanzaExtension(kExtCommand), m_value(value), m_sendParams(params) {}

StanzaCommand::StanzaCommand(const gloox::Tag* tag) : gloox::StanzaExtension(kExtCommand) {
    if (!tag)
        return;
    m_action = tag->findAttribute("action");
    for (const gloox::Tag* child : tag->children()) {
        if (child->name() != "item")
            continue;
        Item item;
        // An item without a name attribute keeps the default "command-name"; a received name
        // replaces it.
        for (const gloox::Tag::Attribute* attribute : child->attributes())
            item.attributes[attribute->name()] = attribute->value();
        // Children are stored under their name attribute, whatever the element itself is called;
        // of two with the same name the last one wins.
        for (const gloox::Tag* param : child->children())
            item.params[param->findAttribute("name")] = param->cdata();
        m_items.push_back(item);
    }
}

StanzaCommand::~StanzaCommand() = default;

const std::string& StanzaCommand::filterString() const {
    static const std::string filter = filterPath("command", kNsCommand);
    return filter;
}

gloox::StanzaExtension* StanzaCommand::newInstance(const gloox::Tag* tag) const {
    return new StanzaCommand(tag);
}

gloox::Tag* StanzaCommand::tag() const {
    auto* t = new gloox::Tag("command");
    t->setXmlns(kNsCommand);
    t->addAttribute("action", "ack");
    auto* item = new gloox::Tag(t, "item");
    item->addAttribute("name", "command-name");
    item->addAttribute("value", m_value);
    // Null params leave the item without children; an entry k=v becomes a params child with name k
    // and text v.
    if (m_sendParams) {
        for (const auto& [name, value] : *m_sendParams) {
            auto* param = new gloox::Tag(item, "params", value);
            param->addAttribute("name", name);
            param->addAttribute("ptype", "pub");
        }
    }
    return t;
}

gloox::StanzaExtension* StanzaCommand::clone() const { return new StanzaCommand(*this); }
