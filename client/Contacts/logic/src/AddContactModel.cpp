#include "ContactsLogic/AddContact.h"

#include "Services/ClientWindows.h"

CAddContactModel::Outcome CAddContactModel::Search(const std::string& text, bool submit, bool online) {
    if (!submit && (text.empty() || text == kMobilePlaceholder)) {
        m_tip.clear();
        return Outcome::Tip;
    }
    if (!online)
        return Outcome::Offline;
    m_tip.clear();
    if (!IsMobilePrefix(text) || (submit && text.size() != 11)) {
        m_tip = kBadMobileTip;
        return Outcome::Tip;
    }
    if (!submit)
        return Outcome::Tip;
    m_number = text;
    m_org.LookUpMobile(text, m_hwnd);
    return Outcome::Sent;
}

void CAddContactModel::OnAnswer(bool found) {
    if (!found) {
        m_tip = kNoResultTip;
        return;
    }
    m_windows.ShowMemberCard(m_number, false);
}
