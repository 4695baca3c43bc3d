#include "ContactsLogic/SearchLogic.h"

CSearchTyping::Action CSearchTyping::OnTextChanged(const std::string& text) {
    if (text == m_last)
        return Action::None;
    m_last = text;
    return IsNoSearchText(text) ? Action::Leave : Action::Wait;
}
