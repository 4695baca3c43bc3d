// The clipboard and drag data: text, images, file lists (text/uri-list) and private formats
// registered by name (MIME type "application/x-" + name). Formats are numbered as the original
// system numbered them, so code keeps its format numbers. UI thread only, except the format
// registry, which any thread may use.
#pragma once

#include <string>
#include <vector>

#include <QImage>
#include <QString>

#include "dui/UIDefine.h"
#include "vtdui_export.h"

class QMimeData;

namespace DuiLib {

enum : UINT { CF_TEXT = 1, CF_BITMAP = 2, CF_DIB = 8, CF_UNICODETEXT = 13, CF_HDROP = 15 };
constexpr UINT kFirstRegisteredFormat = 0xC000;

// The number of a private format: the same for the same name (compared without case), from
// 0xC000 up. 0 for an empty name or one that cannot stand in a MIME type (printable ASCII only;
// no white space and none of ()<>@,;:\"/[]?=).
VTDUI_API UINT RegisterClipboardFormat(const std::string& name);
// The name of a registered format; empty for others.
VTDUI_API std::string GetClipboardFormatName(UINT format);
// "text/plain" (CF_TEXT, CF_UNICODETEXT), "text/uri-list" (CF_HDROP), "application/x-qt-image"
// (CF_BITMAP, CF_DIB), "application/x-" + name for registered formats; empty for unknown ones.
VTDUI_API QString ClipboardFormatMime(UINT format);

// On clipboard or drag data. Text formats travel as UTF-8; private formats as their bytes.
VTDUI_API bool HasClipboardFormat(const QMimeData* data, UINT format);
VTDUI_API bool GetMimeFormatData(const QMimeData* data, UINT format, std::string* bytes);
VTDUI_API bool SetMimeFormatData(QMimeData* data, UINT format, const std::string& bytes);
// Local paths (UTF-8) of the file URLs; other URLs are left out.
VTDUI_API std::vector<std::string> GetMimeFiles(const QMimeData* data);
VTDUI_API void SetMimeFiles(QMimeData* data, const std::vector<std::string>& paths);

// The system clipboard. Each Set replaces what the clipboard held.
VTDUI_API bool IsClipboardFormatAvailable(UINT format);
VTDUI_API bool SetClipboardText(const std::string& text);
VTDUI_API std::string GetClipboardText();
VTDUI_API bool SetClipboardImage(const QImage& image);
VTDUI_API QImage GetClipboardImage();
VTDUI_API bool SetClipboardFiles(const std::vector<std::string>& paths);
VTDUI_API std::vector<std::string> GetClipboardFiles();
VTDUI_API bool SetClipboardData(UINT format, const std::string& bytes);
VTDUI_API bool GetClipboardData(UINT format, std::string* bytes);
// Puts data (taken over) on the clipboard: several formats at once.
VTDUI_API bool SetClipboardMimeData(QMimeData* data);
VTDUI_API bool EmptyClipboard();

}  // namespace DuiLib
