// The chat pages' own skin tags for the main window's builder callback. UI thread only.
#pragma once

#include <string>

#include "Services/ClientServices.h"
#include "dui/UIlib.h"

// A new control for "ChatLayout", "ChatMsgPanelItem", "RichEditEx" (any case), "OutputLayout" or
// "HistoryRecordLayout"; null for any other tag. The caller (the builder) owns it. The chat pages are
// handed the services.
DuiLib::CControlUI* CreateChatControl(const std::string& tag, const ClientServices& services);
