/*
 * Turns the mix of text, faces, pictures and mention tokens in a chat input into items for
 * sending, and builds such a mix from text with face codes. An embedded object takes one position
 * in the text, so the walk over the objects also tells where to cut the text between them. What an
 * object is follows from the interfaces it answers to and, for a picture object, from its face id.
 * Insertions go to the current selection, so the selection has to be right before the call. Object
 * interfaces fetched here are counted references that must be released.
 */
#include "Face/RichEditEx.h"

#include <functional>

#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <QTextCursor>
#include <QTextEdit>

#include "Common/AppFolders.h"
#include "Face/RichEditCallback.h"
#include "Face/RichEditUtil.h"
#include "Face/RicheditDropTarget.h"
#include "FaceLogic/FaceText.h"
#include "FaceLogic/HighlightRtf.h"
#include "FaceLogic/MsgSections.h"
#include "FaceLogic/Utils.h"
#include "dui/DropTarget.h"
#include "tagmark/AtToken.h"
#include "utilix/TextMeasure.h"

using namespace DuiLib;

namespace {

// What an object of the rich edit is.
InputItem DescribeObject(IOleObject* ole) {
    InputItem item;
    item.kind = InputItem::kOther;
    if (!ole)
        return item;
    IPicvaneObject* picture = nullptr;
    IAtToken* token = nullptr;
    // A successful query adds a reference, so each branch releases the interface it got and frees
    // the string it read.
    if (SUCCEEDED(ole->QueryInterface(IID_IPicvaneObject, reinterpret_cast<void**>(&picture))) && picture) {
        picture->FetchFaceId(&item.faceId);
        // InsertImage stores the id -1, so -1 means a picture known by its path. With id 2, say,
        // the item is a face and no path is read.
        if (item.faceId == -1) {
            BSTR path = nullptr;
            picture->FetchPath(&path);
            item.kind = InputItem::kPicture;
            item.text = BstrToUtf8(path);
            SysFreeString(path);
        } else {
            item.kind = InputItem::kFace;
        }
        picture->Release();
    } else if (SUCCEEDED(ole->QueryInterface(IID_IAtToken, reinterpret_cast<void**>(&token))) && token) {
        BSTR id = nullptr;
        token->get_ProfileID(&id);
        item.kind = InputItem::kMention;
        item.text = BstrToUtf8(id);
        SysFreeString(id);
        token->Release();
    }
    return item;
}

// Calls visit with each object in text order (its interface released afterwards).
void ForEachObject(IRichEditOle* ole, const std::function<void(const REOBJECT&)>& visit) {
    // The count is read once before the walk. A visitor may replace an object in place, but
    // removing one would shift the later ones down and the walk would skip the next.
    const LONG count = ole->GetObjectCount();
    for (LONG i = 0; i < count; ++i) {
        REOBJECT reo;
        if (ole->GetObject(i, &reo, REO_GETOBJ_POLEOBJ) != S_OK)
            continue;
        // The pointer is only lent to visit: it is released right after, so a visitor that wants
        // to keep it needs a reference of its own.
        visit(reo);
        if (reo.poleobj)
            reo.poleobj->Release();
    }
}

}  // namespace

CRichEditEx::CRichEditEx() = default;

CRichEditEx::~CRichEditEx() {
    // The target is shared with the window it was registered for and can outlive the edit. Its
    // Drop copes with a missing edit.
    if (m_pDropTarget)
        m_pDropTarget->Detach();
}

const char* CRichEditEx::GetClass() const { return "RichEditExUI"; }

void* CRichEditEx::GetInterface(const std::string& name) {
    if (name == "RichEditEx")
        return this;
    return CRichEditUI::GetInterface(name);
}

void CRichEditEx::SetOleCallbackEx(HWND host) {
    auto* callback = new CRichEditCallback(host, this);
    SetOleCallback(callback);
    // Drops the reference that came with new; from here on the edit's own reference keeps the
    // callback alive.
    callback->Release();
}

void CRichEditEx::RegisterDropTarget(HWND host) {
    // Made at the first call and kept, so registering again hands over the same target.
    if (!m_pDropTarget)
        m_pDropTarget = std::make_shared<CRicheditDropTarget>(this);
    if (!::RegisterDragDrop(host, m_pDropTarget)) {
        ::RevokeDragDrop(host);
        ::RegisterDragDrop(host, m_pDropTarget);
    }
}

bool CRichEditEx::GiveFiles(const std::vector<std::string>& paths) {
    if (!m_onFiles)
        return false;
    // The handler may show a box; the edit stays meanwhile.
    FilesHandler handler = m_onFiles;
    handler(paths);
    return true;
}

bool CRichEditEx::InsertPastedPicture(const QImage& image) {
    const std::string folder = GetImageDir();
    if (image.isNull() || folder.empty())
        return false;
    const QString stamp = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss-zzz");
    QString path;
    // The empty path lets the body run at least once. Round 0 tries the bare stamp, later rounds
    // add -1, -2 and so on until the name is free, so two pastes in the same millisecond don't
    // share a file.
    for (int n = 0; path.isEmpty() || QFileInfo::exists(path); ++n)
        path = QString::fromStdString(folder) + "/paste-" + stamp + (n ? QString("-%1").arg(n) : QString()) +
               ".png";
    // The file has to be on disk before the insertion, because RichEdit_InsertFace turns away a
    // local path that does not exist.
    if (!image.save(path, "PNG"))
        return false;
    SIZE size{0, 0};
    InsertImage(path.toStdString(), size);
    return true;
}

void CRichEditEx::AppendFaceText(const std::string& text, const std::string& keyword, bool codes) {
    if (text.empty())
        return;
    // One edit of the document: it is laid out and its objects are read once, not once a piece.
    QTextCursor batch(GetTextEdit()->document());
    batch.beginEditBlock();
    // Each piece goes in at the caret the piece before it left behind, so the order of the pieces
    // is the order in the text. With codes set, a[微笑]/c["p.png"]b becomes text, face, picture,
    // text.
    for (const FaceTextPiece& piece : SplitFaceText(text, codes, g_faceList)) {
        switch (piece.kind) {
        case FaceTextPiece::kText: AppendHighlightText(piece.text, keyword); break;
        case FaceTextPiece::kFaceByName:
            // A zero size: the face's own; the drawn size is not needed back.
            RichEdit_InsertFace(this, this, piece.face->file, piece.face->id, piece.face->index, 0xFFFFFF,
                                FALSE, g_faceList.itemWidth + 2);
            break;
        case FaceTextPiece::kFaceById:
            RichEditUI_InsertFace(this, piece.face->file, piece.face->id, piece.face->index, TRUE);
            break;
        // The id -1 makes DescribeObject report this object as a picture later on; the path
        // travels in the piece's text.
        case FaceTextPiece::kPicture: RichEditUI_InsertFace(this, piece.text, -1, -1, TRUE); break;
        }
    }
    batch.endEditBlock();
}

void CRichEditEx::AppendHighlightText(const std::string& text, const std::string& keyword) {
    if (keyword.empty()) {
        ReplaceSel(text, false);
        return;
    }
    int size = 21;
    AdaptFontSize(size);
    // ST_SELECTION replaces just the selection; without it the RTF would replace the whole
    // content. ST_KEEPUNDO keeps the undo history.
    SetTextEx(BuildHighlightRtf(text, keyword, size), ST_KEEPUNDO | ST_SELECTION);
}

bool CRichEditEx::InsertMention(const std::string& jid, const std::string& name) {
    // The part before the @ becomes the profile id: all@z gives all. A jid without @ is kept
    // whole, since find then returns npos.
    const std::string user = jid.substr(0, jid.find('@'));
    const std::string text = "@" + (jid == CNormalBody::kMentionAll ? std::string("全体成员") : name);
    // Measured in the edit's own font, because the token is given its width from outside.
    const int width = ::GetTextLength(nullptr, GetTextEdit()->font(), text);
    RichEdit_InsertAtToken(this, text, user, width);
    return true;
}

// size works both ways: the wanted extent in pixels goes in, and the drawn one comes back if the
// insertion succeeds. After a failure it is unchanged.
void CRichEditEx::InsertImage(const std::string& path, SIZE& size) {
    RichEdit_InsertFace(this, this, path, -1, -1, 0xFFFFFF, FALSE, 40, &size);
}

void CRichEditEx::GetMsgToSend(stMsgToSend& msg) {
    std::vector<InputItem> items;
    IRichEditOle* ole = RichEdit_GetOleInterface(this);
    const LONG count = ole ? ole->GetObjectCount() : 0;
    // Object positions count UTF-16 units, as QString does. Cutting the UTF-8 string by them would
    // go wrong after the first Chinese character, which takes three bytes but one unit.
    const QString all = QString::fromStdString(GetText());
    if (count == 0) {
        if (ole)
            ole->Release();
        // An empty input also ends up here and gives one empty text item.
        items.push_back({InputItem::kText, all.toStdString(), -1});
        AppendInputSections(items, false, g_faceList, msg);
        return;
    }
    // The first position not yet handed out. For "ab", an object at 2 and "c" at 3: "ab" goes out,
    // then the object, last becomes 3, and "c" follows as the tail. Two objects side by side give
    // no empty text between them.
    LONG last = 0;
    ForEachObject(ole, [&](const REOBJECT& reo) {
        if (reo.cp > last)
            items.push_back({InputItem::kText, all.mid(last, reo.cp - last).toStdString(), -1});
        last = reo.cp + 1;
        items.push_back(DescribeObject(reo.poleobj));
    });
    if (last < all.size())
        items.push_back({InputItem::kText, all.mid(last).toStdString(), -1});
    ole->Release();
    AppendInputSections(items, true, g_faceList, msg);
}

// The point only has to lie inside the edit; the object itself is looked up at the start of the
// selection. The result 1 passes SUCCEEDED, so callers must compare with S_OK. On success the
// caller owns the reference in reo->poleobj.
HRESULT CRichEditEx::GetOleObjectAtPoint(LONG x, LONG y, REOBJECT* reo) {
    if (!reo)
        return 1;
    long start = 0, end = 0;
    GetSel(start, end);
    // An object fills one position, so a longer selection can't stand for a single object.
    if (end - start > 1)
        return 1;
    // The hosted edit has no insets of its own.
    const RECT& rc = GetPos();
    if (x < rc.left || x >= rc.right || y < rc.top || y >= rc.bottom)
        return 1;
    IRichEditOle* ole = RichEdit_GetOleInterface(this);
    if (!ole)
        return 1;
    reo->cp = start;
    // REO_IOB_USE_CP makes GetObject search by reo->cp instead of by index, so cp must be set
    // before the call.
    HRESULT hr = ole->GetObject(REO_IOB_USE_CP, reo, REO_GETOBJ_POLEOBJ);
    ole->Release();
    return hr;
}

// True means that a picture object lies at the point, which includes faces. For a face path keeps
// its old value, so callers should pass it in empty.
bool CRichEditEx::GetOleObjectText(LONG x, LONG y, std::string& path) {
    IPicvaneObject* picture = nullptr;
    if (!RichEdit_GetImageOleAtPoint(this, POINT{x, y}, &picture))
        return false;
    int id = -1;
    picture->FetchFaceId(&id);
    if (id == -1) {
        BSTR p = nullptr;
        picture->FetchPath(&p);
        path = BstrToUtf8(p);
        SysFreeString(p);
    }
    picture->Release();
    return true;
}

// Adds to files without clearing it, in text order; a picture that occurs twice is listed twice.
void CRichEditEx::GetImageFiles(std::vector<std::string>& files) {
    IRichEditOle* ole = RichEdit_GetOleInterface(this);
    if (!ole)
        return;
    ForEachObject(ole, [&](const REOBJECT& reo) {
        const InputItem item = DescribeObject(reo.poleobj);
        if (item.kind == InputItem::kPicture)
            files.push_back(item.text);
    });
    ole->Release();
}

void CRichEditEx::FitImagesToWidth(int width, int height) {
    if (width <= 0 || height <= 355)
        return;
    IRichEditOle* ole = RichEdit_GetOleInterface(this);
    if (!ole)
        return;
    // Reinserting keeps the object count and order, so the walk by index stays in step.
    ForEachObject(ole, [&](const REOBJECT& reo) {
        const InputItem item = DescribeObject(reo.poleobj);
        if (item.kind != InputItem::kPicture)
            return;
        RECT drawn{};
        IPicvaneObject* picture = nullptr;
        if (SUCCEEDED(reo.poleobj->QueryInterface(IID_IPicvaneObject, reinterpret_cast<void**>(&picture)))) {
            picture->FetchRect(&drawn);
            picture->Release();
        }
        auto cached = m_imageSizes.find(item.text);
        if (cached == m_imageSizes.end()) {
            // QImageReader can usually tell the size from the header without decoding the picture.
            // An unreadable file is remembered as 0 by 0, so it is not opened again at the next
            // resize.
            const QSize natural = QImageReader(QString::fromStdString(item.text)).size();
            SIZE s{natural.isValid() ? natural.width() : 0, natural.isValid() ? natural.height() : 0};
            cached = m_imageSizes.emplace(item.text, s).first;
        }
        int w = cached->second.cx;
        int h = cached->second.cy;
        if (w <= 0 || h <= 0)
            return;  // an address, or a file that is no picture: nothing to fit
        // Starts from the natural size and not from the drawn one, so a picture shrunk for a
        // narrow window can grow again when the window widens.
        FitSizeInto(w, h, width, height);
        if (w == drawn.right - drawn.left && h == drawn.bottom - drawn.top)
            return;
        // Selects exactly the object's one position. Deleting it leaves the caret there, so the
        // new object lands at the same place. The old object stays alive until the visit ends,
        // through the reference ForEachObject holds.
        SetSel(reo.cp, reo.cp + 1);
        ReplaceSel("", false);
        SIZE fitted{w, h};
        InsertImage(item.text, fitted);
    });
    ole->Release();
}
