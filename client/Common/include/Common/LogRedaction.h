// What the XMPP library writes to the log, with its secrets replaced by "***": the text and the
// attribute values of the handshake's and the service's secret elements (passwords, verification
// codes, tokens, signs, the enciphered handshake texts, meeting passwords), the values of secret
// columns in the organisation service's tables ("h" and "r") and the values of "token=" in
// addresses. Linear in the text's length; a secret element without its end tag takes
// the rest of the text with it.
#pragma once

#include <string>

std::string RedactLogText(const std::string& text);
