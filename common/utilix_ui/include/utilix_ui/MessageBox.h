// The skinned modal message boxes. UI thread only: each call creates its box over parent, runs it
// modally and returns 1 when the box was closed by its confirm button, 0 in every other case. The
// skins are "skin/<name>.xml" below the toolkit's resource path (or the program folder).
#pragma once

#include <cstdint>
#include <string>

#include "utilix_ui_export.h"
#include "win/WinDef.h"

// The common reminder box; flags 0: confirm button only, 1 (or more): confirm and cancel.
UTILIX_UI_API int NimbrelMessageBox(const std::string& text, HWND parent, const std::string& caption,
                                    uint32_t flags = 0);
// The reminder box at 375 x 160.
UTILIX_UI_API int ShowPasswordUpdateTipBox(const std::string& text, HWND parent, const std::string& caption,
                                           uint32_t flags = 0);
// The reminder box in the product's own skin.
UTILIX_UI_API int VeltisMessageBox(const std::string& text, HWND parent, const std::string& caption,
                                   uint32_t flags = 0);
// The result box; flags is the kind: 0 failure, 1 success (closes itself after 3 s and posts
// 0xA086 to parent), 2 failure with a back button.
UTILIX_UI_API int NimbrelDialogBox(const std::string& text, HWND parent, const std::string& caption,
                                   uint32_t flags = 0);
// The fixed warning box: texts come from its skin (text, caption and flags are ignored); its
// confirm button posts 0xA120 to parent. Always returns 0.
UTILIX_UI_API int NimbrelCallWarnBox(const std::string& text, HWND parent, const std::string& caption,
                                     uint32_t flags = 0);
