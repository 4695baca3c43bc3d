// The call records' page the history calendar reads; the rows of what the menus and the calendar
// post to other folders are in the client's table (Common/MsgPayloads.h).
#pragma once

#include <memory>
#include <vector>

#include "AuxWindowsLogic/Calendar.h"
#include "Common/MsgPayloads.h"

// A page of call records, shared by every window the notifier reaches.
using CallRecordPage = std::shared_ptr<std::vector<stCallRecord>>;
VT_MESSAGE_PAYLOAD(MSG_CALL_RECORDS, CallRecordPage);
