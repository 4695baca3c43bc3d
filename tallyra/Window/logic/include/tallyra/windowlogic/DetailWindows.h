// The detail windows (order, invoice, purchase) kept by their object's id, so that opening an object
// twice raises one window, and where the payment hint sits over the purchase window.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "win/WinDef.h"

namespace Tallyra {

// Which window shows which object. Owned by the window that opens them; UI thread.
class DetailWindowRegistry {
public:
    HWND Find(const std::string& id) const;
    void Set(const std::string& id, HWND window);
    // A closing window removes its entry only while the entry names it (a newer window may have
    // taken the id since).
    bool Remove(const std::string& id, HWND window);
    // Moves a window from one id to another (a new purchase becomes its order's).
    void Move(const std::string& from, const std::string& to, HWND window);
    size_t Size() const { return m_windows.size(); }
    std::vector<HWND> Windows() const;

private:
    std::map<std::string, HWND> m_windows;
};

// The payment hint's place over its owner: page 0 with a QR image is 315 × 305, its left edge
// centred on the owner and its top 10 px below the centred place; pages 1 and 2 are 280 × 180,
// centred (an odd margin's extra pixel on the right or bottom). skin: the skin's size for other pages.
RECT PaymentHintRect(const RECT& owner, int page, bool qrImage, SIZE skin);

}  // namespace Tallyra
