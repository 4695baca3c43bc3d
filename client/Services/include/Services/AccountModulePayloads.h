// The rows of the client's table for what the account module tells the client through its host
// (CAccountClient): the sender is the module's manager, on the XMPP thread; the receivers are the
// main window (0xA116, 0xA122) and every registered window (0xA117 and 0xA118, a copy each).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Common/MsgDefine.h"
#include "Records/CallRecords.h"
#include "tallyra/AccountRecords.h"
#include "tallyra/BillRecords.h"
#include "win/MessagePayload.h"

// The user's call records.
VT_MESSAGE_PAYLOAD(MSG_CALL_LOG_PAGE, VoiceRecordList);
// The service's text on setting the spending account; lParam 1 when it was set, 0 otherwise.
VT_MESSAGE_PAYLOAD(MSG_SPENDING_ACCOUNT_SET, std::string);
// The balances of the current spending account.
VT_MESSAGE_PAYLOAD(MSG_SPENDING_ACCOUNT_BALANCES, stAccountBalanceItem);
// The call records of one number, as the call-record popups list them; one page shared by every
// window the notifier reaches.
using CallRecordPage = std::shared_ptr<std::vector<stCallRecord>>;
VT_MESSAGE_PAYLOAD(MSG_CALL_RECORDS, CallRecordPage);
