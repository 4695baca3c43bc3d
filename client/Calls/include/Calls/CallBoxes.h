// The boxes of a call (CallsLogic/CallUp.h) as the client shows them: the skinned reminder box and
// the call-warning box, modal over their parent. UI thread.
#pragma once

#include "CallsLogic/CallUp.h"

stCallBoxes NimbrelCallBoxes();
