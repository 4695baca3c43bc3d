// The embedded picture: a picture file drawn through the toolkit's picture object (which plays
// animations), or the loading picture for an address, on a background colour.
#pragma once

#include <string>

#include "com/ComImpl.h"
#include "picvane/Picvane.h"

class CPicvaneObject final : public OleObjectImpl<IPicvaneObject> {
public:
    CPicvaneObject();

    HRESULT QueryInterface(const IID& riid, void** ppv) override;

    // IOleObject
    HRESULT Close(DWORD saveOption) override;
    // IViewObject
    HRESULT Draw(DWORD aspect, QPainter* painter, const RECT* bounds) override;
    HRESULT SetAdvise(DWORD aspects, DWORD advf, IAdviseSink* sink) override;

    // IPicvaneObject
    HRESULT BindTextServices(ITextServices* services) override;
    HRESULT BindTextHost(ITextHost* host) override;
    HRESULT PutFaceId(int id) override;
    HRESULT FetchFaceId(int* id) override;
    HRESULT PutFaceIndex(int index) override;
    HRESULT FetchFaceIndex(int* index) override;
    HRESULT FetchPath(BSTR* path) override;
    HRESULT FetchRect(RECT* rect) override;
    HRESULT PutBackColour(COLORREF colour) override;
    HRESULT PutScaleHint(BOOL scale, int size) override;
    HRESULT OpenPicture(BSTR path) override;

private:
    ~CPicvaneObject() override;
    void DropPicture();
    void SetPixelExtent(int width, int height);

    ITextServices* m_services = nullptr;
    ITextHost* m_host = nullptr;
    int m_faceId = -1;
    int m_faceIndex = -1;
    std::u16string m_path;
    COLORREF m_backColour = 0xFFFFFF;
    bool m_scale = false;
    int m_scaleSize = 0;
    bool m_loading = false;  // an address: the loading picture
    IOleObject* m_picture = nullptr;
    IViewObject* m_pictureView = nullptr;
};
