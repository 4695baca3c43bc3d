// One chat page of the main window (skin tag "ChatLayout"): user data = the peer's JID (the room's
// for a group), tag = the conversation kind its messages carry (1 a person, 4 a group room).
// UI thread only.
#pragma once

#include "dui/UIlib.h"

class CChatLayout : public DuiLib::CHorizontalLayoutUI {
public:
    CChatLayout() = default;
    ~CChatLayout() override;
    const char* GetClass() const override;
};
