#include "MainWndLogic/SendKey.h"

ReturnAction ReturnActionOf(int32_t sendKey, bool ctrl) {
    const bool ctrlSends = sendKey != 0;
    return ctrl == ctrlSends ? ReturnAction::Send : ReturnAction::BreakLine;
}
