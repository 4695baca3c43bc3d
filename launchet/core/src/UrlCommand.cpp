#include "core/UrlCommand.h"

#include "base/TraceManager.h"
#include "core/Base64.h"

namespace launchet {

bool DecodeCmdLine(std::string_view command, std::string& prefix, std::string& body) {
    size_t colon = command.find(':');
    if (colon == std::string_view::npos) {
        DownError("unknow cmd prefix!");
        return false;
    }
    prefix = std::string(command.substr(0, colon + 1));
    body = DecodeText(command.substr(colon + 1));
    if (body.empty() || body[0] != '-') {
        DownError("unknow decode cmdstr!");
        return false;
    }
    return true;
}

std::string EncodeCmdLine(std::string_view prefix, std::string_view body) {
    return std::string(prefix) + EncodeText(body);
}

}  // namespace launchet
