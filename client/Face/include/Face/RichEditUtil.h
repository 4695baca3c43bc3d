// Inserting pictures and mention tokens into the rich edits, and small rich-edit helpers. The text
// services and host of a rich edit are the toolkit's rich edit itself (picvane/Picvane.h).
// UI thread only.
#pragma once

#include <optional>
#include <string>

#include "dui/RichEditUI.h"
#include "picvane/Picvane.h"

// Inserts a picture (a file or an "http://" address) at the selection; size (pixels, optional)
// asks for a drawn size (0 x 0: the picture's own) and gets the drawn size back. Failures are
// logged and leave the rich edit unchanged.
void RichEdit_InsertFace(ITextServices* services, ITextHost* host, const std::string& path, int faceId,
                         int faceIndex, COLORREF backColour, BOOL scale, int scaleSize, SIZE* size = nullptr);
// The same on a control, white, scaled to 40 pixels when scale is set; nothing for a null
// control or an empty path.
void RichEditUI_InsertFace(DuiLib::CRichEditUI* edit, const std::string& path, int faceId, int faceIndex,
                           BOOL scale);
// Inserts a mention token of width pixels at the selection; nothing when a step fails.
void RichEdit_InsertAtToken(ITextServices* services, const std::string& text, const std::string& profileId,
                            int width);

// The caller releases the interface; null when there is none.
DuiLib::IRichEditOle* RichEdit_GetOleInterface(ITextServices* services);
long RichEdit_GetTextLength(ITextServices* services);
// The text of [start, end) (UTF-8); answers the characters copied (0 for an empty or reversed range).
long RichEdit_GetTextRange(ITextServices* services, long start, long end, std::string& text);
void RichEdit_GetSel(ITextServices* services, long& start, long& end);
void RichEdit_SetSel(ITextServices* services, long start, long end);
void RichEdit_ReplaceSel(ITextServices* services, const std::string& text, bool canUndo);
DuiLib::TCharFormat RichEdit_GetSelCharFormat(ITextServices* services);
void RichEdit_ApplySelCharFormat(ITextServices* services, const DuiLib::TCharFormat& cf);
// Sets over the selection's format: the font when given (at most 31 characters), the size when
// above 0, the colour (0x00BBGGRR), bold, italic, underline and link.
void RichEdit_SetSelCharFormat(ITextServices* services, const std::string& font, int points, COLORREF colour,
                               bool bold, bool italic, bool underline, bool link);
void RichEdit_SetSelStartIndent(ITextServices* services, int indent);
// Replaces the selection with text in that format and puts the caret after it.
void RichEdit_ReplaceSelFormatted(ITextServices* services, const std::string& text, const std::string& font,
                                  int points, COLORREF colour, bool bold, bool italic, bool underline,
                                  bool link, int startIndent, bool canUndo);
// The first picture object (in object order) whose drawn rectangle holds pt (window client
// coordinates), with a reference the caller releases; false when there is none.
bool RichEdit_GetImageOleAtPoint(ITextServices* services, POINT pt, IPicvaneObject** picture);

// The text of the picture control's paste report (WM_NOTIFY with code kPicvaneNotifyPaste, its
// record in lParam) when it comes from input's text services, with the slashes the control
// doubled in a text holding faces of the face table undone; none for any other report.
std::optional<std::string> PastedTextOf(LPARAM lParam, DuiLib::CRichEditUI* input);
