// The payload rows of the browser window's messages.
#pragma once

#include <string>

#include "Common/MsgPayloads.h"

// OpenUrlInBrowserWnd -> the browser window of the process
VT_MESSAGE_PAYLOAD(MSG_OPEN_IN_BROWSER, std::string);  // the address to load
