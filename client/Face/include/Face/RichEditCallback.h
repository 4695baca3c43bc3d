// The clipboard callback of the client's rich edits. Copying a selection that holds a mention token
// writes the client's format "nimbrel.oleimage" (FaceLogic/OleImageBlock.h); pasting or dropping
// it inserts its text, tokens as their text, and its faces and pictures. Pasted or dropped files go
// to the edit's files handler, picture data into the input as a picture file (FaceLogic/
// PastedData.h). Everything else goes to the picture control's callback. UI thread only.
#pragma once

#include "com/ComImpl.h"
#include "picvane/Picvane.h"

class CRichEditEx;

// The number of "nimbrel.oleimage", registered at the first call.
UINT GetOleImageClipboardFormat();

class CRichEditCallback final : public ComObjectImpl<DuiLib::IRichEditOleCallback> {
public:
    // Creates the picture control's callback for host and edit (none when either fails).
    CRichEditCallback(HWND host, CRichEditEx* edit);

    HRESULT QueryInterface(const IID& riid, void** ppv) override;
    HRESULT QueryAcceptData(const QMimeData* data, DWORD reco, BOOL really) override;
    HRESULT GetClipboardData(const DuiLib::CHARRANGE& range, DWORD reco, QMimeData** data) override;
    HRESULT GetDragDropEffect(BOOL drag, DWORD keyState, DWORD* effect) override;

private:
    ~CRichEditCallback() override;
    // Inserts the client's own block: text, tokens as their text, faces and pictures.
    void InsertOwnBlock(const QMimeData* data);

    IPicvaneCallback* m_pInner = nullptr;
    CRichEditEx* m_pEdit;
};
