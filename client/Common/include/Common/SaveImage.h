// Saving a picture under a name the user chooses.
#pragma once

#include <string>

// The saving step of WindowParts/SaveImageAs.h: copies a GIF unchanged, else loads the picture and
// writes it in the format the target's extension names. False when that fails.
bool SavePictureTo(const std::string& picturePath, const std::string& target);
// The extension of path with its dot, in lower case (".png").
std::string PictureExtension(const std::string& path);
