#include "ContactsLogic/AddContact.h"

#include <regex>

#include "Services/ClientWindows.h"
#include "Services/OrgService.h"

bool IsMobilePrefix(const std::string& text) {
    static const std::regex prefix("(^1{0,1})|(^1[35789](\\d{0,9}))", std::regex::ECMAScript);
    return std::regex_match(text, prefix);
}

std::string SearchPageAddress(const std::string& requested,
                              const std::function<bool(const std::string&)>& authorised,
                              const std::string& webBase) {
    if (!requested.empty() && authorised && authorised(requested))
        return requested;
    return webBase + kSearchTavloPath;
}

int AddWindowPage(const std::string& selectedId) { return selectedId == "1" ? 1 : 0; }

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
