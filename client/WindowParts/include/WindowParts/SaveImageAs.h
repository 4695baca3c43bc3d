// Saving a picture under a name the user chooses.
#pragma once

#include <string>

#include "win/WinDef.h"

// Asks for the target (default name "Veltis图片" + the local time as 14 digits) and saves: a GIF
// is copied unchanged (".gif" appended), other pictures are converted to the chosen PNG, JPG or
// BMP format (Common/SaveImage.h, SavePictureTo). Nothing happens when the user cancels. UI thread.
void SaveImageAs(const std::string& picturePath, HWND owner);
