#include "ConvertBroadcastCallback.h"

#include "bridgeon/Bridgeon.h"
#include "bridgeon/IBroadcast.h"

ConvertBroadcastCallback& ConvertBroadcastCallback::instance() {
    static ConvertBroadcastCallback converter;
    return converter;
}

ConvertBroadcastCallback::ConvertBroadcastCallback() { getBroadcastInterface().setCallback(this); }

void ConvertBroadcastCallback::modifyBroadcastResponse(int type, int code) {
    emit s_modifyBroadcastResponse(type, code);
}

void ConvertBroadcastCallback::onAttendanceChange(int number) { emit s_onAttendanceChange(number); }
