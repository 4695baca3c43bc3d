// The group card's avatar: the default room picture, a stored file or a download. Any thread.
#pragma once

#include <string>

constexpr char kCardDefaultAvatar[] = "file='MUCRoomAvatar.png' source='0,0,90,90'";
constexpr char kCardSlogan[] = "加入本群，更多精彩等你来!";

enum class CardAvatar { Default, File, Download };
// address: the configuration's avatar; storedFile what the path cache gives for it ("" none) and
// whether that file exists.
CardAvatar CardAvatarOf(const std::string& address, const std::string& storedFile, bool fileExists);
