// The images a button shows in its states, kept beside the button's other fields in a short list:
// most buttons of a long list have one image or none, and eight texts in place would make every
// button, option and check box 256 bytes larger.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "dui/UIDefine.h"

namespace DuiLib {

class VTDUI_API CStateImages {
public:
    enum Slot : uint8_t { kNormal, kHot, kHotFore, kPushed, kFocused, kDisabled, kSelected, kSelectedHot };

    // The image of the slot; empty when none is set.
    const std::string& Get(Slot slot) const;
    bool Has(Slot slot) const { return !Get(slot).empty(); }
    // An empty image takes the slot's image away.
    void Set(Slot slot, const std::string& image);

private:
    std::vector<std::pair<Slot, std::string>> m_images;
};

}  // namespace DuiLib
