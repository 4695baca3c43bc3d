#include "Logic/xmpp/ExtensionRouter.h"

#include <algorithm>
#include <optional>

#include <gloox/clientbase.h>
#include <gloox/tag.h>

#include "Logic/xmpp/GxClient.h"

namespace {

struct Part {
    std::string stanza, name, xmlns;
    bool anyXmlns = true;
};

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

// "/iq/NAME" or "/message/NAME", optionally followed by "[@xmlns='NS']".
std::optional<Part> ReadPart(const std::string& text) {
    Part part;
    size_t at = 0;
    for (const char* stanza : {"iq", "message"}) {
        const std::string head = std::string("/") + stanza + "/";
        if (text.compare(0, head.size(), head) == 0) {
            part.stanza = stanza;
            at = head.size();
            break;
        }
    }
    if (part.stanza.empty())
        return std::nullopt;
    const size_t nameEnd = std::find_if_not(text.begin() + at, text.end(), IsNameChar) - text.begin();
    if (nameEnd == at)
        return std::nullopt;
    part.name = text.substr(at, nameEnd - at);
    if (nameEnd == text.size())
        return part;
    static const std::string open = "[@xmlns='", close = "']";
    if (text.compare(nameEnd, open.size(), open) != 0 || text.size() < nameEnd + open.size() + close.size() ||
        text.compare(text.size() - close.size(), close.size(), close) != 0)
        return std::nullopt;
    part.xmlns = text.substr(nameEnd + open.size(), text.size() - close.size() - nameEnd - open.size());
    if (part.xmlns.empty() || part.xmlns.find_first_of("'\"[]") != std::string::npos)
        return std::nullopt;
    part.anyXmlns = false;
    return part;
}

// Every part of the filter, or nothing when one of them has another form.
std::vector<Part> ReadFilter(const std::string& filter) {
    std::vector<Part> parts;
    size_t from = 0;
    while (true) {
        const size_t bar = filter.find('|', from);
        std::optional<Part> part = ReadPart(filter.substr(from, bar == std::string::npos ? bar : bar - from));
        if (!part)
            return {};
        parts.push_back(std::move(*part));
        if (bar == std::string::npos)
            return parts;
        from = bar + 1;
    }
}

}  // namespace

CExtensionRouter::CExtensionRouter() : gloox::StanzaExtension(kType) {}

CExtensionRouter::~CExtensionRouter() = default;

const std::string& CExtensionRouter::filterString() const {
    static const std::string filter = "/iq/*|/message/*";
    return filter;
}

bool CExtensionRouter::Add(gloox::StanzaExtension* prototype) {
    if (!prototype || prototype->extensionType() == kType)
        return false;
    const std::vector<Part> parts = ReadFilter(prototype->filterString());
    if (parts.empty())
        return false;
    const int type = prototype->extensionType();
    std::lock_guard lock(m_lock);
    for (size_t i = 0; i < parts.size(); ++i) {
        const Part& p = parts[i];
        auto clash = [&](const std::string& stanza, const std::string& xmlns, bool any) {
            return stanza == p.stanza && (any || p.anyXmlns || xmlns == p.xmlns);
        };
        // two parts of one filter naming the same child would give gloox two instances of it
        for (size_t j = 0; j < i; ++j)
            if (parts[j].name == p.name && clash(parts[j].stanza, parts[j].xmlns, parts[j].anyXmlns))
                return false;
        auto it = m_byName.find(p.name);
        if (it == m_byName.end())
            continue;
        for (const Route& r : it->second)
            if (r.prototype->extensionType() != type && clash(r.stanza, r.xmlns, r.anyXmlns))
                return false;
    }
    RemoveLocked(type);
    for (const Part& p : parts)
        m_byName[p.name].push_back(Route{p.stanza, p.xmlns, p.anyXmlns, prototype});
    m_prototypes.emplace_back(prototype);
    return true;
}

bool CExtensionRouter::Remove(int type) {
    std::lock_guard lock(m_lock);
    return RemoveLocked(type);
}

bool CExtensionRouter::RemoveLocked(int type) {
    auto proto = std::find_if(m_prototypes.begin(), m_prototypes.end(),
                              [type](const auto& p) { return p->extensionType() == type; });
    if (proto == m_prototypes.end())
        return false;
    for (auto it = m_byName.begin(); it != m_byName.end();) {
        auto& routes = it->second;
        routes.erase(std::remove_if(routes.begin(), routes.end(),
                                    [&](const Route& r) { return r.prototype == proto->get(); }),
                     routes.end());
        it = routes.empty() ? m_byName.erase(it) : std::next(it);
    }
    m_prototypes.erase(proto);
    return true;
}

gloox::StanzaExtension* CExtensionRouter::newInstance(const gloox::Tag* child) const {
    const gloox::Tag* stanza = child ? child->parent() : nullptr;
    if (!stanza)
        return nullptr;
    std::lock_guard lock(m_lock);
    auto it = m_byName.find(child->name());
    if (it == m_byName.end())
        return nullptr;
    const std::string& xmlns = child->findAttribute("xmlns");
    for (const Route& r : it->second)
        if (r.stanza == stanza->name() && (r.anyXmlns || r.xmlns == xmlns))
            return r.prototype->newInstance(child);
    return nullptr;
}

void RegisterStanzaExtension(gloox::ClientBase& client, gloox::StanzaExtension* prototype) {
    if (!prototype)
        return;
    const int type = prototype->extensionType();
    auto* own = dynamic_cast<CGxClient*>(&client);
    if (own && own->Extensions().Add(prototype)) {
        client.removeStanzaExtension(type);  // one of its type registered with gloox before
        return;
    }
    if (own)
        own->Extensions().Remove(type);
    client.registerStanzaExtension(prototype);
}

void RemoveStanzaExtension(gloox::ClientBase& client, int type) {
    if (auto* own = dynamic_cast<CGxClient*>(&client))
        own->Extensions().Remove(type);
    client.removeStanzaExtension(type);
}
