// The document module as the chat pages use it: the file-type icons of file rows, the document
// manager's forward and share pickers and its lists of the files received and sent in chats. Implemented by
// the program over the module. UI thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "win/WinDef.h"

// A file that went through a chat, as the document manager lists it.
struct stChatFile {
    bool received = false;  // else sent
    std::string name;
    int64_t size = 0;
    int64_t time = 0;      // the message's, seconds since 1970
    int64_t sequence = 0;  // the message's
    std::string peer;      // the sender of a received file, the conversation of a sent one (bare JIDs)
    std::string localPath;
    std::string remotePath;  // the file server's address
    std::string momentId;    // a moment's attachment: the moment (the sequence is then unused)
    bool operator==(const stChatFile&) const = default;
};

class CFileDetail;

// A file offered to a moment: one on this computer, or one of the user's cloud (published with its
// cloud address, never uploaded).
struct stDocumentFile {
    std::string name;
    std::string localPath;
    std::string cloudPath;
    int64_t size = 0;
    bool cloud = false;  // of the user's cloud
    bool local = false;  // received or sent, on this computer
    bool operator==(const stDocumentFile&) const = default;
};

class IDocumentsService {
public:
    virtual ~IDocumentsService() = default;
    // The skin image of a file name's type (by its lower-cased extension; a default one for the
    // others); "" while the module has no icons yet.
    virtual std::string FileIconImage(const std::string& fileName) = 0;
    // The document manager as a modal picker owned by owner: the cloud files the user chooses are
    // forwarded to targets ((chat kind, bare JID) pairs) and handed back to the main window to be
    // sent (0xA094). 6 when files went, 2 when the user cancelled.
    virtual unsigned PickFilesToForward(HWND owner, const std::multimap<int, std::string>& targets) = 0;
    // Adds the file to the document manager's received ("我接收的") or sent ("我发送的") files;
    // false when it lists it already.
    virtual bool AddChatFile(const stChatFile& file) = 0;
    // Whether a fetched file may be handed to the desktop to open; others are shown in their folder.
    virtual bool IsAutoOpenAllowed(const std::string& /*path*/) { return false; }
    // The module's file records as a moment takes them.
    virtual std::vector<stDocumentFile> DescribeFiles(
        const std::vector<std::shared_ptr<CFileDetail>>& /*files*/) {
        return {};
    }
    // The document manager's share picker, modal over owner, at most max files: 6 with the chosen
    // files, 2 when the user cancelled.
    virtual unsigned PickFilesToShare(HWND /*owner*/, int /*max*/, std::vector<stDocumentFile>& /*files*/) {
        return 2;
    }
    // The document manager's file picker with the organisation's pages, modal over owner: the first
    // file chosen; false when none was.
    virtual bool PickFile(HWND /*owner*/, stDocumentFile& /*file*/) { return false; }
};
