/*
 * Picks the picture's source in order: default without a usable address, then a stored file that
 * still exists, then a download.
 */
#include "RoomsLogic/GroupCard.h"

CardAvatar CardAvatarOf(const std::string& address, const std::string& storedFile, bool fileExists) {
    if (address.empty() || address == "info_not_change")
        return CardAvatar::Default;
    if (!storedFile.empty() && fileExists)
        return CardAvatar::File;
    return CardAvatar::Download;
}
