// URL-protocol commands: "<protocol>:" followed by the Base64 of a body of "key=value" lines
// separated by newlines, the body beginning with '-'.
#pragma once

#include <string>
#include <string_view>

namespace launchet {

// Splits command into its prefix (up to and including the first ':') and its decoded body. Logs
// (module "DownLoad") and fails when there is no ':' or the body does not decode to a text that
// begins with '-'.
bool DecodeCmdLine(std::string_view command, std::string& prefix, std::string& body);

std::string EncodeCmdLine(std::string_view prefix, std::string_view body);

}  // namespace launchet
