#include "CAtToken.h"

#include <QColor>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "CTagmarkModule.h"

namespace {

const QColor kTokenColour(0, 110, 254);

// The screen's logical pixels per inch, 96 without a screen.
QSize ScreenDpi() {
    QScreen* s = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                     ? QGuiApplication::primaryScreen()
                     : nullptr;
    return s ? QSize(qRound(s->logicalDotsPerInchX()), qRound(s->logicalDotsPerInchY())) : QSize(96, 96);
}

// A copy of text (null stays null); false when the copy could not be made.
bool CopyBstr(BSTR text, BSTR* out) {
    *out = text ? SysAllocStringLen(text, SysStringLen(text)) : nullptr;
    return !text || *out;
}

}  // namespace

CAtToken::CAtToken() : OleObjectImpl(CLSID_AtToken, {kAtTokenDefaultExtent, kAtTokenDefaultExtent}) {
    CTagmarkModule::ObjectCreated();
}

CAtToken::~CAtToken() {
    SysFreeString(m_text);
    SysFreeString(m_profileId);
    CTagmarkModule::ObjectDestroyed();
}

HRESULT CAtToken::QueryInterface(const IID& riid, void** ppv) {
    return QueryFromTable(riid, ppv,
                          {{IID_IUnknown, static_cast<IAtToken*>(this)},
                           {IID_IAtToken, static_cast<IAtToken*>(this)},
                           {IID_IOleObject, static_cast<IOleObject*>(this)},
                           {IID_IViewObject, static_cast<IViewObject*>(this)}});
}

HRESULT CAtToken::Draw(DWORD aspect, QPainter* painter, const RECT* bounds) {
    if (aspect != DVASPECT_CONTENT)
        return DV_E_DVASPECT;
    if (!painter || !bounds)
        return E_POINTER;
    if (!m_text)
        return S_OK;
    // Left and top aligned at 3 pixels below the top, unclipped, in the container's font.
    painter->setPen(kTokenColour);
    painter->setBackgroundMode(Qt::TransparentMode);
    const QRectF at(bounds->left, bounds->top + 3, 1 << 16, 1 << 16);
    painter->drawText(at, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine,
                      QString::fromUtf16(m_text, int(SysStringLen(m_text))));
    return S_OK;
}

HRESULT CAtToken::put_Text(BSTR text) {
    BSTR copy = nullptr;
    if (!CopyBstr(text, &copy))
        return E_OUTOFMEMORY;
    SysFreeString(m_text);
    m_text = copy;
    if (sink_) {
        IAdviseSink* sink = sink_;
        sink->AddRef();  // the container may let go of us while it redraws
        sink->OnViewChange(DVASPECT_CONTENT, -1);
        sink->Release();
    }
    return S_OK;
}

HRESULT CAtToken::get_Text(BSTR* text) {
    if (!text)
        return E_POINTER;
    return CopyBstr(m_text, text) ? S_OK : E_OUTOFMEMORY;
}

HRESULT CAtToken::get_ProfileID(BSTR* profileId) {
    if (!profileId)
        return E_POINTER;
    *profileId =
        m_profileId ? SysAllocStringLen(m_profileId, SysStringLen(m_profileId)) : SysAllocString(u"");
    return *profileId ? S_OK : E_OUTOFMEMORY;
}

HRESULT CAtToken::put_ProfileID(BSTR profileId) {
    if (profileId == m_profileId)
        return S_OK;
    BSTR copy = nullptr;
    if (!CopyBstr(profileId, &copy))
        return E_OUTOFMEMORY;
    SysFreeString(m_profileId);
    m_profileId = copy;
    return S_OK;
}

HRESULT CAtToken::SetLength(LONG length) {
    const QSize dpi = ScreenDpi();
    extent_ = {PixelsToHimetric(int(length), dpi.width()), PixelsToHimetric(kAtTokenHeight, dpi.height())};
    return S_OK;
}
