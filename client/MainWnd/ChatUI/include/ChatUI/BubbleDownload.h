// One queued download of a bubble's picture, voice clip or card icon. Made on the UI thread, carried
// by the download request to the download thread and back to the main window with 0x900F, which
// frees it after the redraw.
#pragma once

#include <memory>
#include <string>

#include "Bodies/Body.h"

struct stBubbleDownload {
    std::string conversation;  // the message's conversation JID
    std::string messageId;
    std::string url;  // card pictures only: the address, telling the source icon from the card icon
    std::unique_ptr<CBody> body;  // a copy of the message's CNormalBody, CVoiceBody or CRichTextBody
};
