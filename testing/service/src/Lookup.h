// The load balancer's datagrams: reading a "cgetServer" request and writing the answer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "service/ScriptedService.h"

namespace vt::svc {

LookupRequest ReadLookupRequest(const std::string& raw);

std::string LookupReplyJson(const std::string& sessionid, const std::vector<ServerAddr>& loginServers,
                            const std::optional<ServerAddr>& fileServer);

// The datagram of an answer built from the normal JSON text; nullopt when the answer is silence.
std::optional<std::string> LookupDatagram(const LookupReply& reply, const std::string& json);

}  // namespace vt::svc
