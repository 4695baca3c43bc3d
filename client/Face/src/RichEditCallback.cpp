/*
 * Decides what the chat input takes in on paste or drop and what it puts on the clipboard on copy.
 * QueryAcceptData describes the offered data, lets DecidePaste choose and then inserts the
 * client's own block, the files or the picture itself; plain text and picture codes go to the
 * inner callback from the image library. GetClipboardData is the other direction: it writes a
 * selection with mention tokens as the block that InsertOwnBlock reads back. The inner callback
 * may be missing, so uses of it check for null.
 */
#include "Face/RichEditCallback.h"

#include <charconv>

#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <QString>

#include "Face/RichEditEx.h"
#include "Face/RichEditUtil.h"
#include "Face/Utils.h"
#include "FaceLogic/FaceList.h"
#include "FaceLogic/OleImageBlock.h"
#include "FaceLogic/PastedData.h"
#include "dui/Clipboard.h"
#include "tagmark/AtToken.h"

using namespace DuiLib;

UINT GetOleImageClipboardFormat() {
    // The static registers the name once, at the first call, and later calls reuse the number.
    static const UINT format = RegisterClipboardFormat("nimbrel.oleimage");
    return format;
}

namespace {

// The item of an object: "image" with its id, index and path, "attoken" with its text; false for
// another object.
bool ObjectItem(IOleObject* ole, OleImageItem* item, bool* token) {
    *token = false;
    IPicvaneObject* picture = nullptr;
    IAtToken* at = nullptr;
    if (SUCCEEDED(ole->QueryInterface(IID_IPicvaneObject, reinterpret_cast<void**>(&picture))) && picture) {
        // The ids start at -1, the value that InsertOwnBlock reads as a picture that is not a
        // face.
        int id = -1, index = -1;
        picture->FetchFaceId(&id);
        picture->FetchFaceIndex(&index);
        BSTR path = nullptr;
        picture->FetchPath(&path);
        // Pictures carry their values too (-1, -1, path), so the block reads back in step.
        item->key = "image";
        item->values = {std::to_string(id), std::to_string(index), BstrToUtf8(path)};
        SysFreeString(path);
        // QueryInterface added a reference, which has to be given back here; the caller still
        // holds its own on the object.
        picture->Release();
        return true;
    }
    if (SUCCEEDED(ole->QueryInterface(IID_IAtToken, reinterpret_cast<void**>(&at))) && at) {
        BSTR text = nullptr;
        at->get_Text(&text);
        item->key = "attoken";
        item->values = {BstrToUtf8(text)};
        SysFreeString(text);
        at->Release();
        *token = true;
        return true;
    }
    return false;
}

// What the data offers, as the paste decision reads it.
stPastedData PastedDataOf(const QMimeData* data) {
    stPastedData pasted;
    pasted.ownBlock = HasClipboardFormat(data, GetOleImageClipboardFormat());
    pasted.pictureCodes = HasClipboardFormat(data, RegisterClipboardFormat(kPicvaneTextFormat));
    // Addresses are passed on fully encoded, with escapes such as %20 intact, for the paste
    // decision to decode.
    if (data->hasUrls())
        for (const QUrl& url : data->urls())
            pasted.urls.push_back(url.toString(QUrl::FullyEncoded).toStdString());
    pasted.image = data->hasImage();
    pasted.hasText = data->hasText();
    if (pasted.hasText)
        pasted.text = data->text().toStdString();
    return pasted;
}

}  // namespace

// On failure m_pInner stays null and the callback still works: accepting data then answers S_OK,
// and copying pictures alone answers E_NOTIMPL.
CRichEditCallback::CRichEditCallback(HWND host, CRichEditEx* edit) : m_pEdit(edit) {
    if (!edit ||
        FAILED(GetImageOleInstance(edit->ObjectLibraryFolder(), IID_IPicvaneCallback,
                                   reinterpret_cast<void**>(&m_pInner))) ||
        !m_pInner) {
        m_pInner = nullptr;
        return;
    }
    m_pInner->BindHostWindow(host);
    m_pInner->BindTextServices(edit);
}

CRichEditCallback::~CRichEditCallback() {
    if (m_pInner)
        m_pInner->Release();
}

HRESULT CRichEditCallback::QueryInterface(const IID& riid, void** ppv) {
    auto* self = static_cast<IRichEditOleCallback*>(this);
    return QueryFromTable(riid, ppv, {{IID_IUnknown, self}, {IID_IRichEditOleCallback, self}});
}

// Called both to ask whether data is welcome (really is false) and to carry out the paste, so
// nothing may be inserted unless really is set. Requests other than paste or drop, or without data
// or edit, count as text and go to the inner callback.
HRESULT CRichEditCallback::QueryAcceptData(const QMimeData* data, DWORD reco, BOOL really) {
    const bool pasting = reco == RECO_PASTE || reco == RECO_DROP;
    const stPasteDecision decision =
        pasting && m_pEdit && data ? DecidePaste(PastedDataOf(data)) : stPasteDecision{PasteKind::Text, {}};
    switch (decision.kind) {
    case PasteKind::OwnBlock:
        if (really)
            InsertOwnBlock(data);
        return S_FALSE;  // taken in: the rich edit inserts nothing itself
    case PasteKind::Files:
        // E_FAIL refuses the data when the edit does not take the files; S_FALSE tells the rich
        // edit that the work is done.
        if (really && !m_pEdit->GiveFiles(decision.files))
            return E_FAIL;
        return S_FALSE;
    case PasteKind::Picture:
        if (really && !m_pEdit->InsertPastedPicture(qvariant_cast<QImage>(data->imageData())))
            return E_FAIL;
        return S_FALSE;
    case PasteKind::Nothing: return E_FAIL;
    case PasteKind::PictureCodes:
    case PasteKind::Text: break;
    }
    return m_pInner ? m_pInner->QueryAcceptData(data, reco, really) : S_OK;
}

// Inserts the items in order at the selection, so each lands behind the one before. A mention
// comes back as its plain text. Indexing the values relies on the reader giving text and attoken
// one value and image three.
void CRichEditCallback::InsertOwnBlock(const QMimeData* data) {
    std::string block;
    if (!GetMimeFormatData(data, GetOleImageClipboardFormat(), &block))
        return;
    for (const OleImageItem& item : ReadOleImageBlock(block)) {
        if (item.key == "text" || item.key == "attoken") {
            m_pEdit->ReplaceSel(item.values[0], false);
        } else if (item.key == "image") {
            int id = 0;
            const std::string& text = item.values[0];
            // A picture whose id does not start with a number is skipped, and the rest of the
            // block is still inserted.
            if (std::from_chars(text.data(), text.data() + text.size(), id).ec != std::errc())
                continue;
            // A face comes from the face list, whatever path the block names.
            auto face = id != -1 ? g_faceList.FindFaceInfoById(id) : nullptr;
            if (face)
                RichEditUI_InsertFace(m_pEdit, face->file, face->id, face->index, TRUE);
            else if (id == -1)
                RichEditUI_InsertFace(m_pEdit, item.values[2], -1, -1, TRUE);
        }
    }
}

// Chooses between three ways: no objects in the range leaves the copy to the rich edit, objects
// without a mention go to the inner callback, and at least one mention makes this method write the
// block itself.
HRESULT CRichEditCallback::GetClipboardData(const CHARRANGE& range, DWORD reco, QMimeData** data) {
    IRichEditOle* ole = m_pEdit ? RichEdit_GetOleInterface(m_pEdit) : nullptr;
    if (!ole)
        return E_FAIL;
    auto forward = [&]() {
        // The interface is released before the inner callback runs, as this method is finished
        // with it.
        ole->Release();
        return m_pInner ? m_pInner->GetClipboardData(range, reco, data) : E_NOTIMPL;
    };
    // QString counts in UTF-16 units, as the edit's positions do; cutting the UTF-8 string at
    // those positions would split characters.
    const QString all = QString::fromStdString(m_pEdit->GetText());
    const LONG start = std::max<LONG>(range.cpMin, 0);
    const LONG end = std::min<LONG>(range.cpMax, all.size());
    std::vector<OleImageItem> items;
    bool tokens = false;
    int objects = 0;
    // The position after the last object handled, where the next stretch of text begins. For "ab",
    // a picture, "cd" and a mention, the objects sit at 2 and 5: "ab" is cut at 0 to 2, last
    // becomes 3, "cd" is cut at 3 to 5, and last becomes 6.
    LONG last = start;
    const LONG count = ole->GetObjectCount();
    for (LONG i = 0; i < count; ++i) {
        REOBJECT reo;
        if (ole->GetObject(i, &reo, REO_GETOBJ_POLEOBJ) != S_OK)
            continue;
        if (reo.cp >= start && reo.cp < end && reo.poleobj) {
            ++objects;
            if (reo.cp > last)
                items.push_back({"text", {all.mid(last, reo.cp - last).toStdString()}});
            // An object fills one character in the text. It is stepped over even when ObjectItem
            // does not know it, so its placeholder never ends up in a text item.
            last = reo.cp + 1;
            OleImageItem item;
            bool token = false;
            if (ObjectItem(reo.poleobj, &item, &token))
                items.push_back(std::move(item));
            tokens = tokens || token;
        }
        // GetObject added a reference for each object, including those outside the range, so this
        // release stands outside the range check.
        if (reo.poleobj)
            reo.poleobj->Release();
    }
    if (objects == 0) {
        ole->Release();
        return E_NOTIMPL;  // plain text: the rich edit's own copy
    }
    if (!tokens)
        return forward();
    ole->Release();
    // Adds the text after the last object, if the range reaches beyond it.
    if (end > last)
        items.push_back({"text", {all.mid(last, end - last).toStdString()}});
    if (!data)
        return E_POINTER;
    auto* out = new QMimeData;
    SetMimeFormatData(out, GetOleImageClipboardFormat(), WriteOleImageBlock(items));
    *data = out;
    return S_OK;
}

// Leaves the choice of the drop effect to the rich edit.
HRESULT CRichEditCallback::GetDragDropEffect(BOOL, DWORD, DWORD*) { return E_NOTIMPL; }
