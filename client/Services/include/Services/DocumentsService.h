// The document module as the chat pages use it: the file-type icons of file rows and the
// document manager's forward picker. Implemented by the program over the module. UI thread.
#pragma once

#include <map>
#include <string>

#include "win/WinDef.h"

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
};
