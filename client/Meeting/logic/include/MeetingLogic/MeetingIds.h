// Member ids of the meeting core: a JID with its resource, or a telephone number.
#pragma once

#include <string>

namespace meeting_wnd {
// The id without its resource.
inline std::string BareId(const std::string& id) { return id.substr(0, id.find('/')); }
}  // namespace meeting_wnd
