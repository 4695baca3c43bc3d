// The mention token: an embedded object of the rich edit that draws its text in blue as one piece
// and carries the mentioned member's profile id.
#pragma once

#include "com/ComImpl.h"
#include "tagmark/AtToken.h"

class CAtToken final : public OleObjectImpl<IAtToken> {
public:
    CAtToken();

    HRESULT QueryInterface(const IID& riid, void** ppv) override;

    // IViewObject
    HRESULT Draw(DWORD aspect, QPainter* painter, const RECT* bounds) override;

    // IAtToken
    HRESULT put_Text(BSTR text) override;
    HRESULT get_Text(BSTR* text) override;
    HRESULT get_ProfileID(BSTR* profileId) override;
    HRESULT put_ProfileID(BSTR profileId) override;
    HRESULT SetLength(LONG length) override;

private:
    ~CAtToken() override;

    BSTR m_text = nullptr;
    BSTR m_profileId = nullptr;
};
