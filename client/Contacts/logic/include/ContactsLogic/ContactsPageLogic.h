// The contacts page's decisions without a window: friends and phone contacts arriving (the
// contact-id set, the merge, one friend-set change per friend list, the matching of phone
// contacts), failed contact requests, friend requests and invitations, and the friend menu's
// target. UI thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ContactsLogic/PhoneMatch.h"
#include "Records/ContactRecords.h"
#include "Records/MemberRecords.h"
#include "win/WinDef.h"

class IAccountService;
class IContactService;
class IOrgService;

using FriendList = std::vector<std::shared_ptr<stFriendInfo>>;
using PhoneContactList = std::vector<std::shared_ptr<stPhoneContactStruct>>;

inline constexpr char kFriendLimitCode[] = "0140001";
inline constexpr char kFriendLimitText[] = "好友超过指定人数";
inline constexpr char kOfflineText[] = "您的Veltis处于离线状态，无法使用该功能，请检查网络后重新登录";
inline constexpr char kBoxCaption[] = "提示";
inline constexpr char kRequestedText[] = "待确认";
inline constexpr char kInvitedText[] = "已邀请";

// The page's two lists, its boxes and the windows it tells, as the logic sees them.
class IContactsPageView : public IPhoneMatchView {
public:
    // The layout merges the list, sorts it and sets its heights.
    virtual void MergeFriends(const FriendList& list, bool full) = 0;
    virtual void MergePhoneContacts(const PhoneContactList& list, bool full) = 0;
    virtual void RefreshFriendsHeader() = 0;
    virtual void RefreshPhoneHeader() = 0;
    // Tells every enabled window that the friend set changed (0xA111).
    virtual void PostFriendSetChanged() = 0;
    virtual void ShowBox(const std::string& text, const std::string& caption) = 0;

protected:
    ~IContactsPageView() = default;
};

class CContactsPageLogic {
public:
    CContactsPageLogic(IContactsPageView& view, IContactService& contacts, IOrgService& org,
                       IAccountService* account, HWND window);

    // 0xA089: null changes no row (the header is refreshed all the same).
    void OnFriends(const FriendList* list, bool full);
    // 0xA088, then the contacts never tried are matched.
    void OnPhoneContacts(const PhoneContactList* list, bool full);
    // 0xA113: the friend limit has its box; any other code is only logged.
    void OnContactRequestFailed(const std::string* code);
    // A friend request to user (a JID or a profile id); false, with the offline box, when the
    // client is offline and checkOnline is set.
    bool AddFriend(const std::string& user, bool checkOnline);
    // An invitation to the number.
    void Invite(const std::string& number, bool record);
    CPhoneMatcher& Matcher() { return m_matcher; }

    // The chat target of a friend row: the assistant's, else the row's JID.
    static std::string FriendTarget(const std::string& rowUserData, const std::string& jid);

private:
    IContactsPageView& m_view;
    IContactService& m_contacts;
    IOrgService& m_org;
    IAccountService* m_account;
    CPhoneMatcher m_matcher;
};
