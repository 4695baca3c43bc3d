/*
 * Carries pictures through the clipboard of a rich-edit control as slash-coded text. On a copy,
 * GetClipboardData walks the selected range and builds two strings, one with picture codes and one
 * without. On a paste, QueryAcceptData recognises the coded format and notifies the host window.
 * Both rely on pointers bound beforehand, which are stored as given with no reference added, so
 * the binder must keep them valid or bind null.
 */
#include "CPicvaneCallback.h"

#include <QMimeData>
#include <QString>

#include "CPicvaneModule.h"
#include "dui/Clipboard.h"
#include "dui/RichEditUI.h"

namespace {

UINT TextFormat() { return DuiLib::RegisterClipboardFormat(kPicvaneTextFormat); }

// The slash code of a picture object, or nothing for another object.
bool ObjectCode(IOleObject* ole, QString* code) {
    IPicvaneObject* pic = nullptr;
    if (FAILED(ole->QueryInterface(IID_IPicvaneObject, reinterpret_cast<void**>(&pic))) || !pic)
        return false;
    int id = -1;
    pic->FetchFaceId(&id);
    // A face id of -1 means none was set, and the path identifies the picture instead: id 5 gives
    // /s["5"], a picture opened from /tmp/a.png gives /c["/tmp/a.png"].
    if (id != -1) {
        *code = QString("/s[\"%1\"]").arg(id);
    } else {
        BSTR path = nullptr;
        pic->FetchPath(&path);
        *code = "/c[\"" + QString::fromUtf16(path, int(SysStringLen(path))) + "\"]";
        SysFreeString(path);
    }
    pic->Release();
    return true;
}

}  // namespace

CPicvaneCallback::CPicvaneCallback() { CPicvaneModule::ObjectCreated(); }

CPicvaneCallback::~CPicvaneCallback() { CPicvaneModule::ObjectDestroyed(); }

HRESULT CPicvaneCallback::QueryInterface(const IID& riid, void** ppv) {
    auto* self = static_cast<IPicvaneCallback*>(this);
    return QueryFromTable(
        riid, ppv,
        {{IID_IUnknown, self}, {DuiLib::IID_IRichEditOleCallback, self}, {IID_IPicvaneCallback, self}});
}

HRESULT CPicvaneCallback::QueryAcceptData(const QMimeData* data, DWORD, BOOL really) {
    std::string text;
    if (!data || !DuiLib::GetMimeFormatData(data, TextFormat(), &text))
        return S_OK;
    // A mere query gets the same S_OK as foreign data; only a real paste is taken over, and
    // S_FALSE then keeps the control from inserting the data itself.
    if (!really)
        return S_OK;
    if (m_host) {
        NMPICVANETEXT nm;
        nm.hdr.hwndFrom = m_host;
        nm.hdr.idFrom = reinterpret_cast<UINT_PTR>(m_services);
        nm.hdr.code = kPicvaneNotifyPaste;
        // Points into the local string, so the receiver must copy what it keeps before SendMessage
        // returns.
        nm.text = text.c_str();
        SendMessage(m_host, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
    }
    return S_FALSE;
}

HRESULT CPicvaneCallback::GetClipboardData(const DuiLib::CHARRANGE& range, DWORD, QMimeData** data) {
    if (!data)
        return E_POINTER;
    if (!m_services)
        return E_FAIL;
    const QString all = QString::fromStdString(m_services->GetText());
    const LONG end = std::min<LONG>(range.cpMax, all.size());
    QString coded;
    QString plain;
    bool pictures = false;
    for (LONG p = std::max<LONG>(range.cpMin, 0); p < end; ++p) {
        DuiLib::REOBJECT reo;
        reo.cp = p;
        if (m_services->GetObject(DuiLib::REO_IOB_USE_CP, &reo, DuiLib::REO_GETOBJ_POLEOBJ) == S_OK) {
            QString code;
            if (reo.poleobj && ObjectCode(reo.poleobj, &code)) {
                coded += code;
                pictures = true;
            }
            if (reo.poleobj)
                reo.poleobj->Release();
            continue;
        }
        const QChar c = all[int(p)];
        // A literal slash is doubled to tell it from the start of a code: a/b followed by face 5
        // becomes a//b/s["5"], while the plain text stays a/b.
        if (c == '/')
            coded += '/';
        coded += c;
        plain += c;
    }
    // Without a picture in the range the control's own copy is good enough, so it is left to run.
    if (!pictures)
        return E_NOTIMPL;
    auto* out = new QMimeData;
    DuiLib::SetMimeFormatData(out, TextFormat(), coded.toStdString());
    out->setText(plain);
    *data = out;
    return S_OK;
}

HRESULT CPicvaneCallback::GetDragDropEffect(BOOL, DWORD, DWORD*) { return E_NOTIMPL; }

HRESULT CPicvaneCallback::BindHostWindow(HWND host) {
    m_host = host;
    return S_OK;
}

HRESULT CPicvaneCallback::BindTextServices(ITextServices* services) {
    m_services = services;
    return S_OK;
}
