// What Return does in a chat input, by the user's send-key setting ("SendMsgHK"). Any thread.
#pragma once

#include <cstdint>

enum class ReturnAction { Send, BreakLine };

// sendKey: the setting as stored; 0 (also when absent) Return sends and Ctrl+Return breaks the
// line, any other value the other way round. ctrl: Ctrl was held.
ReturnAction ReturnActionOf(int32_t sendKey, bool ctrl);
