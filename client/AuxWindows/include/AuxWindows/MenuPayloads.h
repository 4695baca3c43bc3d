// The call records' page the history calendar reads; the rows of what the menus and the calendar
// post to other folders are in the client's table (Common/MsgPayloads.h), the call-record page's
// with the account module's (Services/AccountModulePayloads.h).
#pragma once

#include "Common/MsgPayloads.h"
#include "Services/AccountModulePayloads.h"
