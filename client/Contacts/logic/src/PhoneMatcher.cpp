#include "ContactsLogic/PhoneMatch.h"

#include "ContactsLogic/PhoneNumbers.h"
#include "Services/ContactService.h"
#include "Services/OrgService.h"

CPhoneMatcher::CPhoneMatcher(IContactService& contacts, IOrgService& org, IPhoneMatchView& view, HWND window)
    : m_contacts(contacts), m_org(org), m_view(view), m_window(window) {}

std::string CPhoneMatcher::MatchNumbers(const stPhoneContactStruct& contact,
                                        std::vector<std::string>* phoneEntries) {
    const stContactCard card = m_contacts.ParseCard(contact.detailInfo);
    std::vector<std::string> values;
    if (auto it = card.entries.find(stContactCard::kPhone); it != card.entries.end())
        for (const auto& entry : it->second)
            values.push_back(entry.second);
    std::string result = kNoMatch;
    for (const std::string& value : values) {
        const std::string number = NormalisePhoneNumber(value);
        if (number.empty())
            continue;
        if (auto member = m_contacts.FindMemberByMobile(number)) {
            result = std::to_string(member->profileid);
            if (m_org.IsContactId(result))
                break;
        }
    }
    if (phoneEntries)
        *phoneEntries = std::move(values);
    return result;
}

void CPhoneMatcher::MatchContacts(const std::vector<std::shared_ptr<stPhoneContactStruct>>& list) {
    std::vector<std::string> query;
    for (const auto& contact : list) {
        if (!contact || !contact->primaryProfileID.empty())
            continue;
        std::vector<std::string> entries;
        const std::string id = MatchNumbers(*contact, &entries);
        m_contacts.WriteMatch(contact->luid, id);
        if (id != kNoMatch) {
            if (auto member = m_org.FindMember(id))
                m_view.ShowMatch(member, contact->luid);
            continue;
        }
        std::vector<std::string> own;
        for (const std::string& value : entries) {
            const std::string number = NormalisePhoneNumber(value);
            if (number.empty())
                continue;
            query.push_back(number);
            own.push_back(number);
            m_pendingNumbers[number].push_back(contact->luid);
        }
        m_pendingContacts[contact->luid] = std::move(own);
    }
    if (!query.empty())
        m_contacts.QueryNumbers(m_window, query);
}

void CPhoneMatcher::QueryContactNumbers(const std::string& luid, const std::vector<std::string>& numbers) {
    if (numbers.empty())
        return;
    for (const std::string& number : numbers)
        m_pendingNumbers.emplace(number, std::vector<std::string>{luid});
    m_pendingContacts[luid] = numbers;
    m_contacts.QueryNumbers(m_window, numbers);
}

std::shared_ptr<stProfileMobile> CPhoneMatcher::FindMatchForNumbers(const ProfileMobileMap& result,
                                                                    const std::vector<std::string>& numbers,
                                                                    IOrgService& org) {
    std::shared_ptr<stProfileMobile> found;
    for (const std::string& number : numbers) {
        auto it = result.find(number);
        if (it == result.end() || !it->second || !it->second->registered)
            continue;
        found = it->second;
        org.AddMember(found);
        if (org.IsContactId(std::to_string(found->profileid)))
            break;
    }
    return found;
}

std::vector<std::pair<std::string, std::shared_ptr<stProfileMobile>>> CPhoneMatcher::OnAnswer(
    const ProfileMobileMap* result) {
    std::vector<std::pair<std::string, std::shared_ptr<stProfileMobile>>> matched;
    if (!result)
        return matched;
    for (const auto& [number, luids] : m_pendingNumbers) {
        for (const std::string& luid : luids) {
            auto pending = m_pendingContacts.find(luid);
            if (pending == m_pendingContacts.end())
                continue;
            if (auto member = FindMatchForNumbers(*result, pending->second, m_org)) {
                m_contacts.WriteMatch(luid, std::to_string(member->profileid));
                m_view.ShowMatch(member, luid);
                matched.emplace_back(luid, member);
            }
            m_pendingContacts.erase(pending);
        }
    }
    return matched;
}
