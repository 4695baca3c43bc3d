/*
 * Keeps a control's optional strings as slot and text pairs, searched in turn; Set stores no empty
 * text, so a slot never set and one set to empty both read as the shared empty string.
 */
#include "dui/ControlTexts.h"

#include <algorithm>

namespace DuiLib {

const std::string& CControlTexts::Get(Slot slot) const {
    static const std::string kNone;
    for (const auto& [at, text] : m_texts)
        if (at == slot)
            return text;
    return kNone;
}

void CControlTexts::Set(Slot slot, const std::string& text) {
    auto it = std::find_if(m_texts.begin(), m_texts.end(),
                           [slot](const auto& entry) { return entry.first == slot; });
    if (text.empty()) {
        if (it != m_texts.end())
            m_texts.erase(it);
    } else if (it != m_texts.end()) {
        it->second = text;
    } else {
        m_texts.emplace_back(slot, text);
    }
}

}  // namespace DuiLib
