#include "dui/StateImages.h"

#include <algorithm>

namespace DuiLib {

const std::string& CStateImages::Get(Slot slot) const {
    static const std::string kNone;
    for (const auto& [at, image] : m_images)
        if (at == slot)
            return image;
    return kNone;
}

void CStateImages::Set(Slot slot, const std::string& image) {
    auto it = std::find_if(m_images.begin(), m_images.end(),
                           [slot](const auto& entry) { return entry.first == slot; });
    if (image.empty()) {
        if (it != m_images.end())
            m_images.erase(it);
    } else if (it != m_images.end()) {
        it->second = image;
    } else {
        m_images.emplace_back(slot, image);
    }
}

}  // namespace DuiLib
