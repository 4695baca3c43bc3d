// The client's own stanza extensions, found for a received stanza by one look-up.
//
// gloox matches every registered extension's filter against every received stanza and parses the
// filter's text each time: with some forty extensions that was most of the receive thread's work
// per stanza. Most filters only name a child of an iq or a message, by name and namespace
// ("/iq/query[@xmlns='...']", alternatives joined by '|'). The router is registered with gloox once,
// with one short filter, and hands each child of an iq or a message to the prototype that names it.
// The extensions a stanza carries are the ones gloox's own matching gives it.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include <gloox/stanzaextension.h>

namespace gloox {
class ClientBase;
class Tag;
}  // namespace gloox

class CExtensionRouter : public gloox::StanzaExtension {
public:
    static constexpr int kType = gloox::ExtUser + 98;

    CExtensionRouter();
    ~CExtensionRouter() override;

    // Takes the prototype (and drops a routed one of its type) when each part of its filter names
    // a child of an iq or a message by name, with or without a namespace, and no child it names is
    // named by a prototype of another type. Otherwise false, and the prototype stays the caller's.
    bool Add(gloox::StanzaExtension* prototype);
    // Drops the prototype of that type; false when none was routed.
    bool Remove(int type);

    // gloox
    const std::string& filterString() const override;
    gloox::StanzaExtension* newInstance(const gloox::Tag* child) const override;
    gloox::Tag* tag() const override { return nullptr; }
    gloox::StanzaExtension* clone() const override { return nullptr; }

private:
    struct Route {
        std::string stanza;  // "iq" or "message"
        std::string xmlns;
        bool anyXmlns = false;
        const gloox::StanzaExtension* prototype = nullptr;
    };

    bool RemoveLocked(int type);

    mutable std::mutex m_lock;  // prototypes come and go on other threads than the receive loop's
    std::vector<std::unique_ptr<gloox::StanzaExtension>> m_prototypes;
    std::unordered_map<std::string, std::vector<Route>> m_byName;  // child's name -> its routes
};

// Registers a prototype with the client: through its router when the client is the client's own
// XMPP connection (CGxClient) and the router takes it, else with gloox as it stands.
void RegisterStanzaExtension(gloox::ClientBase& client, gloox::StanzaExtension* prototype);
// Removes the prototype of that type, wherever it was registered.
void RemoveStanzaExtension(gloox::ClientBase& client, int type);
