// The account's friends and phone contacts as the contacts pages show them: the cards of phone
// contacts, the contact-id set, the requested and invited lists, members by mobile number, the
// contact requests and the query of unmatched numbers. UI thread.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Records/ContactRecords.h"
#include "Records/MemberRecords.h"
#include "Records/SelectorRecords.h"
#include "win/WinDef.h"

// A phone contact's card, read from its detail text.
struct stContactCard {
    enum Kind { kOther = 0, kPhone = 1, kEmail = 2, kAddress = 3 };
    std::string name, company, role;
    // kind -> (key, value) in card order
    std::map<int, std::vector<std::pair<std::string, std::string>>> entries;
};

class IContactService {
public:
    // The columns a number query asks for each number.
    static constexpr char kMatchColumns[] = "invalid,profile-id,name,avatar,mobile";

    virtual ~IContactService() = default;
    // The card of a phone contact's detail text.
    virtual stContactCard ParseCard(const std::string& detail) = 0;
    // The cached member who uses the (normalised) mobile number; null when none is cached.
    virtual std::shared_ptr<stMemberSummary> FindMemberByMobile(const std::string& mobile) = 0;
    // The contact-id set (profile ids in decimal) that IOrgService::IsContactId tests.
    virtual void AddContactId(const std::string& profileId) = 0;
    virtual void RemoveContactId(const std::string& profileId) = 0;
    // The users a friend request went to (a JID or a profile id, as the button held it) and the
    // numbers invited.
    virtual void AddFriendRequest(const std::string& user) = 0;
    virtual void RemoveFriendRequest(const std::string& user) = 0;
    virtual bool IsFriendRequestSent(const std::string& user) = 0;
    virtual void AddInvited(const std::string& number) = 0;
    virtual bool IsInvited(const std::string& number) = 0;
    // Sends a friend request (add: a user) or an invitation (a phone number) with the text.
    virtual void SendInvite(const std::string& target, const std::string& text, bool add) = 0;
    // Asks the service to remove the friend (JID); the friend list that drops it arrives later.
    virtual void RemoveFriend(const std::string& jid) = 0;
    // The stored phone contacts.
    virtual std::vector<std::shared_ptr<stPhoneContactStruct>> StoredPhoneContacts() { return {}; }
    // Asks for the phone contacts again (postStored: the stored list first).
    virtual void QueryPhoneContacts(bool postStored) = 0;
    // Asks for the friends again, the stored list first.
    virtual void QueryFriends() = 0;
    // Asks which members use the numbers; the answer reaches hwnd as 0xA12A. Nothing for none.
    virtual void QueryNumbers(HWND hwnd, const std::vector<std::string>& numbers) = 0;
    // Stores a phone contact's match (profile id, or "Null"); the core writes them in batches.
    virtual void WriteMatch(const std::string& luid, const std::string& profileId) = 0;
    // Writes the matches still waiting at once.
    virtual void FlushMatches() = 0;
};

// The contact windows another window opens; the program's window factory makes them. UI thread.
class IContactOpeners {
public:
    virtual ~IContactOpeners() = default;
    // The add window ("添加", one at most: an open one only comes forward) on page 0 (a user by mobile)
    // or 1 (the live-class search at url; "" the default page).
    virtual void ShowAddWnd(HWND owner, const std::string& url, int page) = 0;
    // The contact selector, modal over parent, on the record: done gets 6 when the user confirmed
    // (the record's shared chosen list, names and trees hold the choice), 2 when cancelled, 0 when
    // no selector was made.
    virtual void ShowSelectUserWnd(HWND parent, std::shared_ptr<stSelectUserParam> param,
                                   std::function<void(int result)> done) = 0;
    // The selector preset to forward to one person or room, the signed-in account left out; the
    // choice lands in chosen (its entries on entry are preselected).
    virtual void ShowSelectUserToForward(HWND parent, std::shared_ptr<stSelection> chosen,
                                         std::function<void(int result)> done) = 0;
    // The selector preset for a moment's receivers ("请选择接收人", no limit) over parent: the
    // people, rooms and departments in chosen (with their organisations in trees) are preselected,
    // and both hold the choice when done gets 6.
    virtual void ShowSelectReceiversForMoment(HWND parent, std::shared_ptr<stSelection> chosen,
                                              std::shared_ptr<stChosenMap> trees,
                                              std::function<void(int result)> done) = 0;
};
