// The messages the projection manager posts (mirrana/ReflectMessageIds.h) and the one payload among
// them: MSG_REFLECT_BOX_JOIN carries an owned box record (take it with TakeMessagePayload).
#pragma once

#include "carvolink/BoxMeetingInfo.h"
#include "mirrana/ReflectMessageIds.h"
#include "win/MessagePayload.h"

VT_MESSAGE_PAYLOAD(MSG_REFLECT_BOX_JOIN, CARVOLINK::BOX_MEETING_INFO);
