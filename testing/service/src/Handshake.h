// The texts of the token handshake as the service writes and expects them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "XmlFramer.h"

namespace vt::svc {

std::vector<std::string> SplitParams(const std::string& commaList);

// "token-challenge" with "s-pkey", "need-params" and (unless omitted) "t-type".
std::string ChallengeXml(const std::string& keyBody, const std::string& needParams,
                         const std::optional<std::string>& tType);

// The plain text a client enciphers into "token-response" for these answers.
std::string ExpectedTokenPlain(const std::string& tType, const std::vector<std::string>& names,
                               const std::string& login, const std::string& password);

// The plain text the service enciphers into "token-result".
std::string TokenPlain(const std::string& token, const std::string& fullJid, const std::string& sequenceId);

// MD5 over the exact bytes of "device-token", "jid", "sequence-id", "version-info" of a "t-auth",
// then "<token>", the token, "</token>"; nullopt when one of the four is missing.
std::optional<std::string> AuthSign(const std::vector<XmlChild>& children, const std::string& token);

// "<name type='error'><error code='...'/></name>".
std::string HandshakeError(const std::string& name, const std::string& code);

}  // namespace vt::svc
