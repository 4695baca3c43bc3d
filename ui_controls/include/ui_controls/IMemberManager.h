// The meeting engine's member manager as the kit uses it. Called on the GUI thread.
#pragma once

#include <string>

#include "ui_controls/Namespace.h"

namespace UICTL_HIDDEN ui_controls {

class IMemberManager {
public:
    virtual ~IMemberManager() = default;
    // The local member's terminal id.
    virtual short localTermId() const = 0;
    // The meeting option of a key ("whiteboard", "use_phone", "meeting_mode", ...); may be empty.
    virtual std::string meetingOption(const std::string& key) const = 0;
    // Whether the local member may act as host and end the meeting.
    virtual bool hasHostRight() const = 0;
};

}  // namespace ui_controls
