// The default avatars the client keeps in the shared file, as the avatar manager and the store
// share them.
#pragma once

#include <string>

// Whose avatars: also the kind of an avatar chooser.
namespace AvatarKeeper {
constexpr int User = 0;
constexpr int Room = 1;  // group-chat rooms
}  // namespace AvatarKeeper

struct stDefaultAvatar {
    std::string localPath;
    std::string url;
    int keeper = AvatarKeeper::User;
};
