// Base64 as the launcher's URL commands use it: the Windows layer's strict codec (win/Base64.h) and
// its text forms.
#pragma once

#include <string>
#include <string_view>

#include "win/Base64.h"

namespace launchet {

// Empty when the result would be empty or the decoding fails.
std::string EncodeText(std::string_view text);
std::string DecodeText(std::string_view base64);

}  // namespace launchet
