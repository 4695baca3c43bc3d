// A control's rarely set texts (its tooltip, user data, images, a button's state images), kept in a
// short list: most controls of a long list have one or two of them, and twelve texts in place would
// make every control 384 bytes larger.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "dui/UIDefine.h"

namespace DuiLib {

class VTDUI_API CControlTexts {
public:
    enum Slot : uint8_t {
        kToolTip,
        kUserData,
        kBkImage,
        kForeImage,
        kNormal,
        kHot,
        kHotFore,
        kPushed,
        kFocused,
        kDisabled,
        kSelected,
        kSelectedHot,
    };

    // The text of the slot; empty when none is set.
    const std::string& Get(Slot slot) const;
    bool Has(Slot slot) const { return !Get(slot).empty(); }
    // An empty text takes the slot's text away.
    void Set(Slot slot, const std::string& text);

private:
    std::vector<std::pair<Slot, std::string>> m_texts;
};

}  // namespace DuiLib
