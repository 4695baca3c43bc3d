// The service's namespaces beyond the handshake and plain routing: one file per namespace, each
// adding its handlers here.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "service/StanzaHandler.h"

namespace vt::svc {

using HandlerMap = std::map<std::pair<std::string, std::string>, std::vector<std::shared_ptr<StanzaHandler>>>;

void RegisterExtensions(HandlerMap& handlers);

// Answers the stanza with an IQ result from service carrying inner.
void ReplyResult(ServiceContext& ctx, const gloox::Tag& stanza, const std::string& service,
                 const std::string& inner);
// A violation ("<what> not sent to <service>") unless the stanza went to service.
void ExpectAddress(ServiceContext& ctx, const gloox::Tag& stanza, const std::string& service,
                   const std::string& what);

void RegisterPing(HandlerMap& handlers);       // "ping" in "urn:xmpp:ping"
void RegisterHistory(HandlerMap& handlers);    // "query" in "history.solvar"
void RegisterPublish(HandlerMap& handlers);    // "publish" in "publish.solvar"
void RegisterCarbons(HandlerMap& handlers);    // "enable", "disable" in "urn:xmpp:carbons:2"
void RegisterSession(HandlerMap& handlers);    // "x" in "session.solvar" and "event.solvar"
void RegisterContact(HandlerMap& handlers);    // "x", "contact" in "contact.solvar"
void RegisterRelnotice(HandlerMap& handlers);  // "relnotice" in "relnotice.solvar"
void RegisterSec(HandlerMap& handlers);        // "sec" in "sec.solvar"
void RegisterEcommerce(HandlerMap& handlers);  // "ecommerce" (4 namespaces), "epay" in "epay.solvar"
void RegisterUpgrade(HandlerMap& handlers);    // "upgrade" in "upgrade.solvar"
void RegisterMedia(HandlerMap& handlers);      // "media" in "media.solvar"
void RegisterCommand(HandlerMap& handlers);    // "command" in "command.solvar"
// The command service's notice that commands wait for the user.
std::string CommandNotice(const std::string& domain, const std::string& id);
void RegisterFileProxy(HandlerMap& handlers);         // "query" in "proxy.file.solvar"
void RegisterStreamProxy(HandlerMap& handlers);       // "query" in XEP-0065's bytestreams
void RegisterRooms(HandlerMap& handlers);             // "query" in "conference.solvar"
void RegisterServiceDirectory(HandlerMap& handlers);  // "query" in "service.solvar"
void RegisterPresence(HandlerMap& handlers);          // "query" in "presence.solvar"
void RegisterSystemConfig(HandlerMap& handlers);      // "systemConfig" in "systemConfig.solvar"
void RegisterCollection(HandlerMap& handlers);        // "report" in "collection.solvar"
void RegisterMoments(HandlerMap& handlers);           // "workline" in "workline.solvar"

}  // namespace vt::svc
