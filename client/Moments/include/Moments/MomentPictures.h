// Helpers the moments windows share for pictures and downloaded files. UI thread.
#pragma once

#include <string>

#include "dui/UIlib.h"

class IDocumentsService;
struct stFileTransProgress;

// A regular file at path ("" is none).
bool IsExistingFile(const std::string& path);
// A file row's progress bar and, once a second, its speed ("progress" and "tip" of the row).
void ShowFileProgress(DuiLib::CPaintManagerUI& manager, DuiLib::CControlUI* row,
                      const stFileTransProgress& report);

// The picture as the control's background, cropped to the shape of its fixed box and centred in it
// when smaller (width or height below 1: the picture's own size from the window's image cache).
void SetImageWithDest(DuiLib::CControlUI* control, const std::string& path, int width, int height);

// Lists a downloaded file of a moment with the document manager's files: received from the
// publisher, or sent by ownJid when publisher is empty. Nothing when the file is not there.
void AddDownloadedFileToDocuments(IDocumentsService* documents, const std::string& localPath,
                                  const std::string& publisherJid, const std::string& momentId,
                                  const std::string& url, const std::string& ownJid);
