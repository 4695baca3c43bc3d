// The client's message table: every message number of MsgDefine.h that hands an owned object to
// its receiver, with the object's type. Post them with PostPayloadMessage<MSG_...> (or the typed
// posts of CNotifyUI); the receiver takes the object with TakeMessagePayload<MSG_...>(wParam).
// A row is added together with the first code that posts the message.
#pragma once

#include "Common/FileTransProgress.h"
#include "Common/IClientCore.h"
#include "Common/INotify.h"
#include "Common/MsgDefine.h"
#include "win/MessagePayload.h"

VT_MESSAGE_PAYLOAD(MSG_TRANS_PROGRESS, stFileTransProgress);
VT_MESSAGE_PAYLOAD(MSG_UPDATEAVATAR, stAvatarRequest);  // the request, its local file filled in
VT_MESSAGE_PAYLOAD(MSG_TASK, INotify::Task);
