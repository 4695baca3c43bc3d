// The skin's image attribute texts of member and room avatars. A missing picture is asked for
// through the given avatar files (null: none is looked up or asked for); the sprite cell stands in
// meanwhile.
#pragma once

#include <cstdint>
#include <string>

class IAvatarFiles;

// The fields of a member summary these texts use.
struct stAvatarMember {
    int64_t profileId = 0;
    std::string jid;
    std::string avatarUrl;
    int gender = -1;
    std::string type;  // "1": a child
};

struct stAvatarRoom {
    std::string jid;
    std::string avatarUrl;
    int type = 0;
};

std::string GetAvatarImageAttr(IAvatarFiles* files, const stAvatarMember* member, bool withPresence);
std::string GetMucRoomAvatarImageAttr(IAvatarFiles* files, const stAvatarRoom* room);
