/*
 * Creates picture and mention objects and puts them into a rich edit, and wraps the edit's text,
 * selection and format calls so that a null edit does nothing. An insertion gets the edit's OLE
 * interface, creates the object from its library, ties it to a client site, fills in its
 * properties and hands it over last, at the selection. Scope guards hold the references meanwhile,
 * so a failure at any step releases what was already obtained. The other direction is covered too:
 * finding a picture by a point, and taking the text out of the picture control's paste notice.
 */
#include "Face/RichEditUtil.h"

#include <filesystem>

#include <QString>

#include "Common/ClientText.h"
#include "Face/RichEditEx.h"
#include "FaceLogic/FaceList.h"
#include "Face/Utils.h"
#include "LogFile/LogLine.h"
#include "tagmark/AtToken.h"
#include "utilix/TextMeasure.h"

using namespace DuiLib;

namespace {

// Holds a reference and releases it at the end of the scope.
template <class T>
class ComRef {
public:
    ComRef() = default;
    ~ComRef() {
        if (m_p)
            m_p->Release();
    }
    // A copy would release the same reference twice.
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    // For one fill only: a second one would overwrite the pointer without releasing the first
    // object.
    T** out() { return &m_p; }
    void** vout() { return reinterpret_cast<void**>(&m_p); }

private:
    T* m_p = nullptr;
};

// Where the rich edit behind services looks for its objects' libraries.
std::string ObjectFolderOf(ITextServices* services) {
    auto* edit = dynamic_cast<CRichEditEx*>(services);
    // Services that are no CRichEditEx give an empty folder, which LibraryPath takes as the
    // program folder.
    return edit ? edit->ObjectLibraryFolder() : std::string();
}

bool IsAddress(const std::string& path) {
    return QString::fromStdString(path).left(7).compare("http://", Qt::CaseInsensitive) == 0;
}

}  // namespace

void RichEdit_InsertFace(ITextServices* services, ITextHost* host, const std::string& path, int faceId,
                         int faceIndex, COLORREF backColour, BOOL scale, int scaleSize, SIZE* size) {
    constexpr const char* kFn = "RichEdit_InsertFace";
    if (!services || !host || path.empty()) {
        VT_LOG_AT(vtlog::LOG_LEVEL_ERROR, kFn,
                  "pTextServices = " << static_cast<void*>(services)
                                     << ", pTextHost = " << static_cast<void*>(host));
        return;
    }
    std::error_code ec;
    // An address can't be looked up on disk, so it passes unchecked. The error_code form reports a
    // failed lookup as not existing instead of throwing.
    if (!IsAddress(path) && !std::filesystem::exists(path, ec)) {
        VT_LOG_AT(vtlog::LOG_LEVEL_INFO, kFn,
                  "cProtocol = " << QString::fromStdString(path).left(7).toStdString());
        return;
    }
    // From here on there is no return: the checks form one chain, so each outcome reaches the
    // SysFreeString at the end.
    BSTR fileName = SysAllocStringUtf8(path);
    if (!fileName) {
        VT_LOG_AT(vtlog::LOG_LEVEL_ERROR, kFn, "NULL == bstrFileName");
        return;
    }
    ComRef<IRichEditOle> ole;
    ComRef<IPicvaneObject> picture;
    ComRef<IOleObject> object;
    ComRef<IOleClientSite> site;
    if (FAILED(services->GetRichEditOle(ole.out())) || !ole.get()) {
        VT_LOG_AT(vtlog::LOG_LEVEL_ERROR, kFn, "NULL == pRichEditOle");
    } else if (FAILED(GetImageOleInstance(ObjectFolderOf(services), IID_IPicvaneObject, picture.vout())) ||
               !picture.get()) {
        VT_LOG_AT(vtlog::LOG_LEVEL_ERROR, kFn, "pImageOle == nullptr");
    } else if (FAILED(picture->QueryInterface(IID_IOleObject, object.vout()))) {
        VT_LOG_AT(vtlog::LOG_LEVEL_ERROR, kFn, "FAILED(hr) QueryInterface");
    } else if (FAILED(ole->GetClientSite(site.out())) || !site.get()) {
        VT_LOG_AT(vtlog::LOG_LEVEL_ERROR, kFn, "NULL == pOleClientSite");
    } else {
        // The object gets its site, its edit and its properties before the picture is opened, and
        // the edit receives it only after that, so it never holds a half-prepared object.
        object->SetClientSite(site.get());
        picture->BindTextServices(services);
        picture->BindTextHost(host);
        picture->PutFaceId(faceId);
        picture->PutFaceIndex(faceIndex);
        picture->PutBackColour(backColour);
        picture->PutScaleHint(scale, scaleSize);
        picture->OpenPicture(fileName);
        SIZE extent = size ? *size : SIZE{};
        // REOBJECT takes its size in hundredths of a millimetre, not in pixels: at 96 dpi, 96
        // pixels become 2540. A missing size stays 0 by 0.
        DPtoHIMETRIC(nullptr, &extent);
        REOBJECT reo;
        reo.cp = REO_CP_SELECTION;
        reo.clsid = CLSID_PicvaneObject;
        // The edit takes references of its own on insertion; the guards give back ours when the
        // function ends.
        reo.poleobj = object.get();
        reo.polesite = site.get();
        reo.sizel = {extent.cx, extent.cy};
        reo.dvaspect = DVASPECT_CONTENT;
        reo.dwFlags = REO_BELOWBASELINE;
        reo.dwUser = 0;
        ole->InsertObject(&reo);
        RECT rc{};
        // Read after the insertion, so the caller learns the size really drawn, which can differ
        // from the one asked for.
        if (size && SUCCEEDED(picture->FetchRect(&rc))) {
            size->cx = rc.right - rc.left;
            size->cy = rc.bottom - rc.top;
        }
    }
    SysFreeString(fileName);
}

void RichEditUI_InsertFace(CRichEditUI* edit, const std::string& path, int faceId, int faceIndex,
                           BOOL scale) {
    if (!edit || path.empty())
        return;
    // The edit is its own text services and its own host, hence the same pointer twice.
    RichEdit_InsertFace(edit, edit, path, faceId, faceIndex, 0xFFFFFF, scale, 40);
}

void RichEdit_InsertAtToken(ITextServices* services, const std::string& text, const std::string& profileId,
                            int width) {
    if (!services)
        return;
    ComRef<IRichEditOle> ole;
    ComRef<IOleClientSite> site;
    ComRef<IAtToken> token;
    ComRef<IOleObject> object;
    // The order matters: each call uses what the one before it delivered, and the chain stops at
    // the first failure. Nothing has been inserted by then, so a plain return is enough.
    if (FAILED(services->GetRichEditOle(ole.out())) || FAILED(ole->GetClientSite(site.out())) ||
        FAILED(GetAtTokenOleInstance(ObjectFolderOf(services), IID_IAtToken, token.vout())) || !token.get() ||
        FAILED(token->QueryInterface(IID_IOleObject, object.vout())))
        return;
    object->SetClientSite(site.get());
    token->SetLength(width);
    BSTR id = SysAllocStringUtf8(profileId);
    BSTR shown = SysAllocStringUtf8(text);
    token->put_ProfileID(id);
    token->put_Text(shown);
    // By the COM rule a string passed in still belongs to the caller, so both are freed here.
    SysFreeString(id);
    SysFreeString(shown);
    REOBJECT reo;
    reo.cp = REO_CP_SELECTION;
    reo.clsid = CLSID_AtToken;
    reo.poleobj = object.get();
    reo.polesite = site.get();
    reo.dvaspect = DVASPECT_CONTENT;
    reo.dwFlags = REO_BELOWBASELINE;
    ole->InsertObject(&reo);
}

// The caller owns the returned reference and must release it. Null stands for a missing edit as
// well as for a failed query.
IRichEditOle* RichEdit_GetOleInterface(ITextServices* services) {
    IRichEditOle* ole = nullptr;
    if (!services || FAILED(services->GetRichEditOle(&ole)))
        return nullptr;
    return ole;
}

long RichEdit_GetTextLength(ITextServices* services) { return services ? services->GetTextLength() : 0; }

long RichEdit_GetTextRange(ITextServices* services, long start, long end, std::string& text) {
    text.clear();
    if (!services || end <= start)
        return 0;
    const QString all = QString::fromStdString(services->GetText());
    // start, end and the result count UTF-16 units while text is UTF-8: the range 0 to 2 of 大笑
    // returns 2 and fills six bytes. A range running past the end is cut off there.
    const QString part = all.mid(int(start), int(end - start));
    text = part.toStdString();
    return part.size();
}

void RichEdit_GetSel(ITextServices* services, long& start, long& end) {
    start = end = 0;
    if (services)
        services->GetSel(start, end);
}

void RichEdit_SetSel(ITextServices* services, long start, long end) {
    if (services)
        services->SetSel(start, end);
}

void RichEdit_ReplaceSel(ITextServices* services, const std::string& text, bool canUndo) {
    if (services)
        services->ReplaceSel(text, canUndo);
}

TCharFormat RichEdit_GetSelCharFormat(ITextServices* services) {
    if (!services)
        return {};
    long start = 0, end = 0;
    services->GetSel(start, end);
    // A selection with mixed formats is represented by the format at its end.
    return services->GetCharFormatAt(end);
}

void RichEdit_ApplySelCharFormat(ITextServices* services, const TCharFormat& cf) {
    if (services)
        services->SetSelectionCharFormat(cf);
}

void RichEdit_SetSelCharFormat(ITextServices* services, const std::string& font, int points, COLORREF colour,
                               bool bold, bool italic, bool underline, bool link) {
    if (!services)
        return;
    TCharFormat cf = RichEdit_GetSelCharFormat(services);
    // Just the attributes named in the mask are applied. Font and size join it only when given, so
    // an empty font or 0 points leaves those of the text alone.
    cf.dwMask = CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_LINK;
    if (!font.empty()) {
        cf.dwMask |= CFM_FACE;
        cf.sFace = QString::fromStdString(font).left(31).toStdString();
    }
    if (points > 0) {
        cf.dwMask |= CFM_SIZE;
        cf.nPointSize = points;
    }
    // COLORREF keeps red in the low byte, while the format wants alpha, red, green, blue from the
    // top. So 0x112233 becomes 0xFF332211, fully opaque.
    cf.dwColor = 0xFF000000u | ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
    cf.bBold = bold;
    cf.bItalic = italic;
    cf.bUnderline = underline;
    // Without link the target copied from the current format must go, or the new text would carry
    // it on.
    if (!link)
        cf.sLink.clear();
    RichEdit_ApplySelCharFormat(services, cf);
}

void RichEdit_SetSelStartIndent(ITextServices* services, int indent) {
    if (!services)
        return;
    TParaFormat pf;
    pf.dwMask = PFM_INDENT;
    pf.nIndent = indent;
    services->SetParaFormat(pf);
}

void RichEdit_ReplaceSelFormatted(ITextServices* services, const std::string& text, const std::string& font,
                                  int points, COLORREF colour, bool bold, bool italic, bool underline,
                                  bool link, int startIndent, bool canUndo) {
    if (!services)
        return;
    long start = 0, end = 0;
    services->GetSel(start, end);
    services->ReplaceSel(text, canUndo);
    long after = 0, caret = 0;
    services->GetSel(after, caret);
    // The caret now stands behind the new text, so the old start and the caret enclose it.
    // Replacing 3 to 5 with "abcd" leaves the caret at 7, and 3 to 7 gets the format.
    services->SetSel(start, caret);
    RichEdit_SetSelCharFormat(services, font, points, colour, bold, italic, underline, link);
    RichEdit_SetSelStartIndent(services, startIndent);
    // Collapses the selection, so that the next insertion follows the text instead of replacing
    // it.
    services->SetSel(caret, caret);
}

// On true the caller owns the reference in picture and must release it; on false it is null,
// provided the pointer itself was given. If pictures overlap, the first in text order wins.
bool RichEdit_GetImageOleAtPoint(ITextServices* services, POINT pt, IPicvaneObject** picture) {
    if (!picture)
        return false;
    *picture = nullptr;
    ComRef<IRichEditOle> ole;
    if (!services || FAILED(services->GetRichEditOle(ole.out())))
        return false;
    const LONG count = ole->GetObjectCount();
    for (LONG i = 0; i < count; ++i) {
        REOBJECT reo;
        if (ole->GetObject(i, &reo, REO_GETOBJ_POLEOBJ) != S_OK || !reo.poleobj)
            continue;
        IPicvaneObject* candidate = nullptr;
        reo.poleobj->QueryInterface(IID_IPicvaneObject, reinterpret_cast<void**>(&candidate));
        // Can go already: the candidate holds a reference of its own.
        reo.poleobj->Release();
        if (!candidate)
            continue;
        RECT rc{};
        // Right and bottom edges are excluded, so a point on the border of two adjoining pictures
        // hits one of them.
        if (SUCCEEDED(candidate->FetchRect(&rc)) && pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top &&
            pt.y < rc.bottom) {
            *picture = candidate;
            return true;
        }
        candidate->Release();
    }
    return false;
}

std::optional<std::string> PastedTextOf(LPARAM lParam, CRichEditUI* input) {
    const auto* note = reinterpret_cast<const NMPICVANETEXT*>(lParam);
    // A window can host several edits, so the sender must be this input. The cast comes first
    // because the notice carries the ITextServices address, which need not equal that of the
    // CRichEditUI.
    if (!note || !input || note->hdr.code != kPicvaneNotifyPaste || !note->text ||
        note->hdr.idFrom != reinterpret_cast<UINT_PTR>(static_cast<ITextServices*>(input)))
        return std::nullopt;
    std::string text = note->text;
    if (ContainsFaceCode(text, [](int id) { return g_faceList.FindFaceInfoById(id) != nullptr; }))
        for (size_t at = text.find("//"); at != std::string::npos; at = text.find("//", at + 1))
            text.erase(at, 1);
    return text;
}
