// The client's rich edit: the chat input and the text views of bubbles. Its content is text with
// picture objects (faces and picture files) and mention tokens, each on one character; it reads
// that content into message sections and renders sections back. UI thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dui/RichEditUI.h"
#include "picvane/Picvane.h"

struct stMsgToSend;
class QImage;
class CRicheditDropTarget;

class CRichEditEx : public DuiLib::CRichEditUI {
public:
    CRichEditEx();
    ~CRichEditEx() override;

    const char* GetClass() const override;
    void* GetInterface(const std::string& name) override;

    // Installs the client's clipboard callback, which reports pastes of faces to host.
    void SetOleCallbackEx(HWND host);
    // Registers the control's drop target for host (again after revoking a stale one).
    void RegisterDropTarget(HWND host);
    // Who sends the files pasted into or dropped on the input (local paths, UTF-8); without one
    // such files are refused.
    using FilesHandler = std::function<void(const std::vector<std::string>& paths)>;
    void SetFilesHandler(FilesHandler handler) { m_onFiles = std::move(handler); }
    // Hands the files to the handler; false when there is none.
    bool GiveFiles(const std::vector<std::string>& paths);
    // Where the libraries of its objects (pictures, mention tokens) are looked for (ends with "/");
    // empty (the default): the program folder.
    void SetObjectLibraryFolder(std::string folder) { m_objectFolder = std::move(folder); }
    const std::string& ObjectLibraryFolder() const { return m_objectFolder; }
    // Stores pasted picture data as a PNG file in the picture folder and inserts it; false when
    // it cannot be stored.
    bool InsertPastedPicture(const QImage& image);

    // Inserts text at the selection, face names (and with codes, /s["id"] and /c["path"]) as
    // objects; runs highlighted with keyword.
    void AppendFaceText(const std::string& text, const std::string& keyword, bool codes);
    // Inserts plain text at the selection, each case-insensitive keyword hit marked yellow.
    void AppendHighlightText(const std::string& text, const std::string& keyword);
    // A mention token for a bare JID at the selection, shown as "@" and the member's name ("all@z":
    // all members, whatever the name).
    bool InsertMention(const std::string& jid, const std::string& name);
    // A picture at the selection at size (pixels; 0 x 0: its own); size gets the drawn size.
    void InsertImage(const std::string& path, SIZE& size);
    // Appends the content as message sections.
    void GetMsgToSend(stMsgToSend& msg);
    // The object at the selection when the selection spans at most one character and pt lies in
    // the control less its insets: 0 (reo filled, its object released by the caller); 1 otherwise.
    HRESULT GetOleObjectAtPoint(LONG x, LONG y, DuiLib::REOBJECT* reo);
    // True when a picture object lies under the point; path: its file when it is no face.
    bool GetOleObjectText(LONG x, LONG y, std::string& path);
    // The files of the pictures that are no faces, in text order.
    void GetImageFiles(std::vector<std::string>& files);
    bool IsAutoFitImages() const { return m_bAutoFit; }
    void SetAutoFitImages() { m_bAutoFit = true; }
    // Reinserts pictures larger than width x height at their fitted size (height above 355 only).
    void FitImagesToWidth(int width, int height);

private:
    bool m_bAutoFit = false;
    std::shared_ptr<CRicheditDropTarget> m_pDropTarget;
    std::map<std::string, SIZE> m_imageSizes;
    FilesHandler m_onFiles;
    std::string m_objectFolder;
};
