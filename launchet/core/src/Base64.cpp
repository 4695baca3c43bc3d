#include "core/Base64.h"

namespace launchet {

std::string EncodeText(std::string_view text) { return Base64EncodeString(text); }

std::string DecodeText(std::string_view base64) {
    std::string bytes;
    if (!Base64DecodeString(base64, bytes))
        return std::string();
    return bytes;
}

}  // namespace launchet
