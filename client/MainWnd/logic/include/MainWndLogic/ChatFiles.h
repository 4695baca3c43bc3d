// The files of the chats as the main window hands them on: where a received file is saved, and
// which file messages the document manager lists as received or sent. No window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Records/MessageStruct.h"
#include "Services/DocumentsService.h"

// The path a received file is saved under in folder: its offered name reduced to one path
// component (the message id when nothing of it is left), with "(n)" before the extension when a
// file of that name is there.
std::string ReceivedFileTarget(const std::string& folder, const std::string& offeredName,
                               const std::string& messageId);

// The file of a message as its body names it.
struct stMessageFile {
    std::string name;
    int64_t size = 0;
    std::string url;        // the file server's address (an own failed file: its local path)
    std::string localPath;  // its file on this computer, "" when none is known
};

// The document manager's record of a file message that went through, offline or from peer to peer:
// an own file the service numbered, or one received and saved; none for anything else, and none
// without a local file to list.
std::optional<stChatFile> DocumentOfFileMessage(const CMessageStruct& msg, bool fromSelf,
                                                const stMessageFile& file);
