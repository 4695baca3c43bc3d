// The default avatars the client keeps in the shared file, as the avatar manager and the store
// share them.
#pragma once

#include <string>

struct stDefaultAvatar {
    std::string localPath;
    std::string url;
    int keeper = 0;  // 0 avatars of users, 1 of group-chat rooms
};
