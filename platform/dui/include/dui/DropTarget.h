// Drag and drop onto the toolkit's windows. A window either accepts dropped files (DragAcceptFiles:
// a drop of local files sends it WM_DROPFILES) or has a drop target registered for it
// (RegisterDragDrop), whose hooks see every drag over the window, hosted widgets included, and
// accept, refuse or change what is dropped. A registered target wins over DragAcceptFiles.
// UI thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <QImage>

#include "dui/RichEditOle.h"  // DROPEFFECT_NONE, _COPY, _MOVE, _LINK (the same bits as Qt::DropAction)
#include "dui/UIDefine.h"

class QMimeData;

typedef struct HDROP__* HDROP;

namespace DuiLib {

// What is dragged or dropped. Private formats of the program travel under the MIME type
// "application/x-" + name (RegisterClipboardFormat, Clipboard.h; GetMimeData() also serves the
// format-number functions there).
class VTDUI_API CDropData {
public:
    explicit CDropData(const QMimeData* mime);
    ~CDropData();
    CDropData(const CDropData&) = delete;
    CDropData& operator=(const CDropData&) = delete;

    // The data as it stands (the changed copy once something was changed).
    const QMimeData* GetMimeData() const;
    std::vector<std::string> GetFormats() const;

    bool HasText() const;
    std::string GetText() const;
    bool HasImage() const;
    QImage GetImage() const;
    // Local paths of the dropped files (UTF-8); other addresses are left out.
    bool HasFiles() const;
    std::vector<std::string> GetFiles() const;
    bool HasPrivate(const std::string& name) const;
    QByteArray GetPrivate(const std::string& name) const;
    // Empty for a name that cannot be a format.
    static std::string PrivateMimeType(const std::string& name);

    // Changes, made on a copy of everything dropped.
    void SetText(const std::string& text);
    void SetImage(const QImage& image);
    void SetFiles(const std::vector<std::string>& paths);
    void SetPrivate(const std::string& name, const QByteArray& data);
    // The copy itself, for any other change.
    QMimeData* Edit();
    bool IsChanged() const;

private:
    const QMimeData* m_pOriginal;
    std::unique_ptr<QMimeData> m_pChanged;
};

// Hooks of a window's drop target. Points are client coordinates of the window; allowed holds the
// DROPEFFECT_ bits the source offers. A hook answers the effect it wants (one of allowed), or
// DROPEFFECT_NONE to refuse.
class VTDUI_API IDropTargetUI {
public:
    virtual ~IDropTargetUI() = default;
    virtual DWORD DragEnter(const CDropData& data, POINT pt, DWORD allowed) = 0;
    virtual DWORD DragOver(const CDropData& data, POINT pt, DWORD allowed) {
        return DragEnter(data, pt, allowed);
    }
    virtual void DragLeave() {}
    // Over a hosted widget that takes drops (an edit), that widget then gets the drop, changed
    // if the hook changed data; elsewhere in the window the hook's answer is the drop's result.
    virtual DWORD Drop(CDropData& data, POINT pt, DWORD allowed) = 0;
};

}  // namespace DuiLib

// The target is kept until RevokeDragDrop or the window's end. FALSE when the window is not a
// toolkit window of this process or already has a target.
VTDUI_API BOOL RegisterDragDrop(HWND hwnd, std::shared_ptr<DuiLib::IDropTargetUI> target);
VTDUI_API BOOL RevokeDragDrop(HWND hwnd);
VTDUI_API void DragAcceptFiles(HWND hwnd, BOOL accept);
// index 0xFFFFFFFF: the number of files. Otherwise the length in bytes of file index (0 when
// there is none), written to path when given.
VTDUI_API UINT DragQueryFile(HDROP drop, UINT index, std::string* path);
// The drop point in client coordinates; TRUE as the drop was in the client area.
VTDUI_API BOOL DragQueryPoint(HDROP drop, POINT* pt);
// Nothing to free: the toolkit frees the drop when WM_DROPFILES returns.
VTDUI_API void DragFinish(HDROP drop);
