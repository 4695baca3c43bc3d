// The payload rows of the browser window's messages.
#pragma once

#include <string>

#include "Common/MsgPayloads.h"

// CBrowserWnd::ShowPage -> the browser window itself
VT_MESSAGE_PAYLOAD(MSG_OPEN_IN_BROWSER, std::string);  // the address to load
