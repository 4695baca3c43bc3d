/*
 * Shows one picture inside a rich-edit control by wrapping the toolkit's picture object.
 * OpenPicture loads the file and works out the size, SetPixelExtent publishes that size to the
 * container, and Draw paints the background before delegating to the wrapped view. Face id, index
 * and path are only stored here, for others to read back. The scale hint is read while opening, so
 * it has to be set before OpenPicture.
 */
#include "CPicvaneObject.h"

#include <QColor>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QString>

#include "CPicvaneModule.h"
#include "dui/PictureObject.h"
#include "dui/RichEditUI.h"

namespace {

constexpr int kLoadingSide = 40;

// Falls back to 96 dpi when there is no GUI application or no screen, so sizes can still be
// computed.
QSize ScreenDpi() {
    QScreen* s = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                     ? QGuiApplication::primaryScreen()
                     : nullptr;
    return s ? QSize(qRound(s->logicalDotsPerInchX()), qRound(s->logicalDotsPerInchY())) : QSize(96, 96);
}

// A COLORREF keeps red in the lowest byte: 0x0000FF is pure red, not blue.
QColor FromColorRef(COLORREF c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

}  // namespace

CPicvaneObject::CPicvaneObject()
    : OleObjectImpl(CLSID_PicvaneObject,
                    {PixelsToHimetric(kLoadingSide, 96), PixelsToHimetric(kLoadingSide, 96)}) {
    CPicvaneModule::ObjectCreated();
}

CPicvaneObject::~CPicvaneObject() {
    DropPicture();
    CPicvaneModule::ObjectDestroyed();
}

HRESULT CPicvaneObject::QueryInterface(const IID& riid, void** ppv) {
    return QueryFromTable(riid, ppv,
                          {{IID_IUnknown, static_cast<IPicvaneObject*>(this)},
                           {IID_IPicvaneObject, static_cast<IPicvaneObject*>(this)},
                           {IID_IOleObject, static_cast<IOleObject*>(this)},
                           {IID_IViewObject, static_cast<IViewObject*>(this)}});
}

HRESULT CPicvaneObject::Close(DWORD saveOption) {
    // The wrapped picture is closed but not released; DropPicture does that later. With the
    // services pointer cleared, FetchRect fails from here on.
    if (m_picture)
        m_picture->Close(saveOption);
    m_services = nullptr;
    m_host = nullptr;
    return OleObjectImpl::Close(saveOption);
}

HRESULT CPicvaneObject::Draw(DWORD aspect, QPainter* painter, const RECT* bounds) {
    if (aspect != DVASPECT_CONTENT)
        return DV_E_DVASPECT;
    if (!painter || !bounds)
        return E_POINTER;
    const QRect box(bounds->left, bounds->top, bounds->right - bounds->left, bounds->bottom - bounds->top);
    // Filled first so that the chosen colour shows through transparent parts of the picture, and
    // alone when nothing could be opened.
    painter->fillRect(box, FromColorRef(m_backColour));
    if (m_pictureView)
        return m_pictureView->Draw(aspect, painter, bounds);
    if (m_loading) {
        // Three grey dots on a light frame.
        painter->save();
        painter->setPen(QColor(0xD0, 0xD0, 0xD0));
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so the box
        // is shrunk to stay inside the bounds.
        painter->drawRect(box.adjusted(0, 0, -1, -1));
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0x90, 0x90, 0x90));
        // Dot size follows the box: at 40 pixels wide the radius is 2 and the centres lie 8 pixels
        // apart.
        const int r = std::max(1, box.width() / 16);
        for (int i = -1; i <= 1; ++i)
            painter->drawEllipse(box.center() + QPoint(i * 4 * r, 0), r, r);
        painter->restore();
    }
    return S_OK;
}

HRESULT CPicvaneObject::SetAdvise(DWORD aspects, DWORD advf, IAdviseSink* sink) {
    // The toolkit's picture asks the container's sink itself for each frame.
    if (m_pictureView)
        m_pictureView->SetAdvise(aspects, advf, sink);
    return OleObjectImpl::SetAdvise(aspects, advf, sink);
}

HRESULT CPicvaneObject::BindTextServices(ITextServices* services) {
    m_services = services;
    return S_OK;
}

HRESULT CPicvaneObject::BindTextHost(ITextHost* host) {
    m_host = host;
    return S_OK;
}

HRESULT CPicvaneObject::PutFaceId(int id) {
    m_faceId = id;
    return S_OK;
}

HRESULT CPicvaneObject::FetchFaceId(int* id) {
    if (!id)
        return E_POINTER;
    *id = m_faceId;
    return S_OK;
}

HRESULT CPicvaneObject::PutFaceIndex(int index) {
    m_faceIndex = index;
    return S_OK;
}

HRESULT CPicvaneObject::FetchFaceIndex(int* index) {
    if (!index)
        return E_POINTER;
    *index = m_faceIndex;
    return S_OK;
}

// The caller owns the returned string and frees it with SysFreeString. An empty path still yields
// a valid empty string, so null means the allocation failed.
HRESULT CPicvaneObject::FetchPath(BSTR* path) {
    if (!path)
        return E_POINTER;
    *path = SysAllocStringLen(m_path.data(), UINT(m_path.size()));
    return *path ? S_OK : E_OUTOFMEMORY;
}

HRESULT CPicvaneObject::FetchRect(RECT* rect) {
    if (!rect)
        return E_POINTER;
    if (!m_services)
        return E_FAIL;
    // The object does not know its own position, so it looks for itself among the control's
    // objects. The comparison needs the IOleObject pointer, since other interfaces of the same
    // object may have other addresses.
    const auto* self = static_cast<IOleObject*>(this);
    const LONG count = m_services->GetObjectCount();
    for (LONG i = 0; i < count; ++i) {
        DuiLib::REOBJECT reo;
        if (m_services->GetObject(i, &reo, DuiLib::REO_GETOBJ_POLEOBJ) != S_OK)
            continue;
        // Compared before the release, which gives back the reference GetObject added.
        const bool mine = reo.poleobj == self;
        if (reo.poleobj)
            reo.poleobj->Release();
        if (mine)
            return m_services->GetObjectRect(reo.cp, rect) ? S_OK : E_FAIL;
    }
    return E_FAIL;
}

HRESULT CPicvaneObject::PutBackColour(COLORREF colour) {
    m_backColour = colour;
    return S_OK;
}

HRESULT CPicvaneObject::PutScaleHint(BOOL scale, int size) {
    m_scale = scale != FALSE;
    m_scaleSize = size;
    return S_OK;
}

HRESULT CPicvaneObject::OpenPicture(BSTR path) {
    DropPicture();
    // Kept even when opening fails below, so FetchPath still reports what was asked for.
    m_path = path ? std::u16string(path, SysStringLen(path)) : std::u16string();
    const QString text = QString::fromStdU16String(m_path);
    m_loading = text.left(7).compare("http://", Qt::CaseInsensitive) == 0;
    if (m_loading) {
        // An address is not opened here; it only gets a square placeholder, 40 pixels a side
        // unless a positive scale size is set.
        const int side = m_scale && m_scaleSize > 0 ? m_scaleSize : kLoadingSide;
        SetPixelExtent(side, side);
        return S_OK;
    }
    HRESULT hr =
        DuiLib::CreatePictureObject(text.toStdString(), IID_IOleObject, reinterpret_cast<void**>(&m_picture));
    if (FAILED(hr) || !m_picture) {
        m_picture = nullptr;
        return E_FAIL;
    }
    m_picture->QueryInterface(IID_IViewObject, reinterpret_cast<void**>(&m_pictureView));
    // A sink registered before the picture existed is passed on now, or the new view would have
    // nobody to tell about its frames.
    if (sink_ && m_pictureView)
        m_pictureView->SetAdvise(DVASPECT_CONTENT, 0, sink_);
    SIZEL natural{};
    m_picture->GetExtent(DVASPECT_CONTENT, &natural);
    const QSize dpi = ScreenDpi();
    int w = HimetricToPixels(natural.cx, dpi.width());
    int h = HimetricToPixels(natural.cy, dpi.height());
    // Only shrinks, keeping proportions: 200x100 with a limit of 50 gives a factor of 0.25 and
    // 50x25, while 30x20 stays as it is. The lower bound of 1 keeps thin pictures visible: 1000x3
    // limited to 100 would otherwise end with height 0.
    if (m_scale && m_scaleSize > 0 && (w > m_scaleSize || h > m_scaleSize)) {
        const double f = std::min(double(m_scaleSize) / w, double(m_scaleSize) / h);
        w = std::max(1, int(w * f));
        h = std::max(1, int(h * f));
    }
    SetPixelExtent(w, h);
    return S_OK;
}

// Detaches the sink before releasing, so that the old picture stops reporting to the container
// even if something else still holds it. Nulling both pointers makes repeated calls harmless,
// which OpenPicture and the destructor rely on.
void CPicvaneObject::DropPicture() {
    if (m_pictureView) {
        m_pictureView->SetAdvise(0, 0, nullptr);
        m_pictureView->Release();
        m_pictureView = nullptr;
    }
    if (m_picture) {
        m_picture->Close(OLECLOSE_NOSAVE);
        m_picture->Release();
        m_picture = nullptr;
    }
}

void CPicvaneObject::SetPixelExtent(int width, int height) {
    const QSize dpi = ScreenDpi();
    extent_ = {PixelsToHimetric(width, dpi.width()), PixelsToHimetric(height, dpi.height())};
    // The container has laid out its text around the old size and must be asked to measure again;
    // before insertion there is no site to ask.
    if (site_)
        site_->RequestNewObjectLayout();
}
