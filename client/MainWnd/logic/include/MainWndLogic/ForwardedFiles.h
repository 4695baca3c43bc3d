// What the main window sends for files the document module hands it (0xA094): each file to each
// target, as a link when it is on a server, else as a local file that goes up first.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Records/MessageKinds.h"

class CFileDetail;

struct stForwardedFileSend {
    ConversationKind kind = ConversationKind::Chat;  // the chat kind of the target
    std::string to;                                  // the target's bare JID
    bool link = false;   // source is a download address; else a local path to upload
    std::string source;  // the address or the path
    std::string name;    // a link's file name
    int64_t size = 0;    // a link's size
    bool operator==(const stForwardedFileSend&) const = default;
};

// Received and sent files go from their local copy (a link only when they have none); cloud files
// go as their link; a file with neither, a target without an id or kind, is left out. Targets in
// map order, files in list order for each.
std::vector<stForwardedFileSend> ForwardedFileSends(const std::multimap<int, std::string>& targets,
                                                    const std::vector<std::shared_ptr<CFileDetail>>& files);
