// Matching phone contacts to registered users: first against the members the client caches (a
// friend's number wins over another user's), then, for the contacts left, one query of their
// numbers per arrival. Every contact tried is stored at once ("Null" when nobody was found); an
// answer settles every contact waiting at that time, and a match it brings replaces the stored
// "Null" with the next batch. UI thread.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Records/ContactRecords.h"
#include "Records/ProfileMobileRecords.h"
#include "win/WinDef.h"

class IContactService;
class IOrgService;

inline constexpr char kNoMatch[] = "Null";

// Where a match shows: the phone contact's row (luid).
class IPhoneMatchView {
public:
    virtual void ShowMatch(const std::shared_ptr<stMemberSummary>& member, const std::string& luid) = 0;

protected:
    ~IPhoneMatchView() = default;
};

class CPhoneMatcher {
public:
    // window: where the answers of the number queries go.
    CPhoneMatcher(IContactService& contacts, IOrgService& org, IPhoneMatchView& view, HWND window);

    // The local match of one contact: the first number's user who is a friend, else the last
    // number's user found, else "Null". phoneEntries: the card's phone values, in card order.
    std::string MatchNumbers(const stPhoneContactStruct& contact, std::vector<std::string>* phoneEntries);
    // Matches every contact never tried (its match empty); one query for the numbers left.
    void MatchContacts(const std::vector<std::shared_ptr<stPhoneContactStruct>>& list);
    // The numbers (normalised) of a contact shown in the details panel that nobody cached uses:
    // they wait for the answer of one query sent now.
    void QueryContactNumbers(const std::string& luid, const std::vector<std::string>& numbers);
    // A query's answer (null: nothing changes). Returns the contacts it matched (luid, member).
    std::vector<std::pair<std::string, std::shared_ptr<stProfileMobile>>> OnAnswer(
        const ProfileMobileMap* result);

    // The member of the answer for the numbers: the first friend, else the last registered one;
    // each registered one is cached by its profile id.
    static std::shared_ptr<stProfileMobile> FindMatchForNumbers(const ProfileMobileMap& result,
                                                                const std::vector<std::string>& numbers,
                                                                IOrgService& org);

    size_t PendingContacts() const { return m_pendingContacts.size(); }

private:
    IContactService& m_contacts;
    IOrgService& m_org;
    IPhoneMatchView& m_view;
    HWND m_window;
    std::map<std::string, std::vector<std::string>> m_pendingNumbers;   // number -> luids
    std::map<std::string, std::vector<std::string>> m_pendingContacts;  // luid -> numbers
};
