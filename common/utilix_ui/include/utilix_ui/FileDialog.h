// The common file and folder dialogs (Qt). UI thread only: elsewhere they return 0 at once.
// A filter is a list of (display text, patterns) pairs, each ended by a zero character, e.g.
// std::string("图片\0*.jpg;*.png\0", 17); an empty filter means "所有文件" / "*.*".
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "utilix_ui_export.h"
#include "win/WinDef.h"

// path holds the proposed name and receives the chosen one. Asks before replacing a file.
UTILIX_UI_API int GetSaveFileNameUtil(std::string& path, std::string filter, HWND owner);
UTILIX_UI_API int GetOpenFileNameUtil(std::string& path, const std::string& filter = std::string(),
                                      HWND owner = nullptr);
// Appends (file name, full path) for every chosen file.
UTILIX_UI_API int GetMultiFileNameUtil(std::vector<std::pair<std::string, std::string>>& files,
                                       const std::string& filter = std::string(), HWND owner = nullptr);
// 1 also when the user cancels (path then unchanged); callers tell a cancel by the empty path. The
// picker opens in startFolder when that is an existing folder.
UTILIX_UI_API int BrowseForFolderUtil(std::string& path, HWND owner, std::string title,
                                      const std::string& startFolder = std::string());
// 1 when a folder was chosen, 0 when cancelled.
UTILIX_UI_API int BrowseFolder(std::string& path);
