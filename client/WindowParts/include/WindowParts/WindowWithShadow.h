// An ordinary skinned window with a shadow window ("skin\shadowWnd.xml") on its own rectangle.
// UI thread only.
#pragma once

#include <memory>
#include <string>

#include "dui/UIlib.h"

class CWindowWithShadow : public DuiLib::WindowImplBase {
public:
    CWindowWithShadow(const std::string& className, const std::string& skin, bool flag);
    DuiLib::CShadowWnd* GetShadow() const { return m_shadow.get(); }

protected:
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    std::shared_ptr<DuiLib::CShadowWnd> m_shadow;
};
