// The rich-edit callback of the picture control: faces and pictures travel through the clipboard
// as text with slash codes, which the host window inserts when it is pasted.
#pragma once

#include "com/ComImpl.h"
#include "picvane/Picvane.h"

class CPicvaneCallback final : public ComObjectImpl<IPicvaneCallback> {
public:
    CPicvaneCallback();

    HRESULT QueryInterface(const IID& riid, void** ppv) override;

    HRESULT QueryAcceptData(const QMimeData* data, DWORD reco, BOOL really) override;
    HRESULT GetClipboardData(const DuiLib::CHARRANGE& range, DWORD reco, QMimeData** data) override;
    HRESULT GetDragDropEffect(BOOL drag, DWORD keyState, DWORD* effect) override;

    HRESULT BindHostWindow(HWND host) override;
    HRESULT BindTextServices(ITextServices* services) override;

private:
    ~CPicvaneCallback() override;

    HWND m_host = nullptr;
    ITextServices* m_services = nullptr;
};
