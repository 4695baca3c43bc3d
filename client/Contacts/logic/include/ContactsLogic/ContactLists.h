// The contacts page's two lists without a window: merging a change list into a list of rows, the
// order of friends (the assistant, then the online, then by pinyin) and of phone contacts (by
// pinyin, names not starting with a letter last), the header texts, the heights of the sections,
// the faded avatar of an offline friend and the size of the friend menu. UI thread.
#pragma once

#include <string>
#include <vector>

#include "Records/ContactRecords.h"
#include "Records/MemberRecords.h"

// The service's assistant: its row in the friend list carries this as user data.
inline constexpr char kAssistantJid[] = "sec.z";
inline constexpr char kOfflineFade[] = " fade='102'";

inline constexpr int kContactRowHeight = 34;
inline constexpr int kContactHeaderHeight = 32;
inline constexpr int kEmptyPhonePageHeight = 175;

// Change flags of a change list's records.
enum ContactChange { kContactNew = 0, kContactChanged = 1, kContactRemoved = 2 };

// A list of rows as the merge sees it. Key: the friend's JID, the phone contact's luid.
template <class Record>
class IContactRows {
public:
    virtual int Count() = 0;
    virtual bool IsAssistant(int index) = 0;
    // -1 when no row has the key.
    virtual int Find(const std::string& key) = 0;
    virtual void Remove(int index) = 0;
    // Adds a row at the end; returns its index.
    virtual int Add(const Record& record) = 0;
    virtual void Update(int index, const Record& record) = 0;

protected:
    ~IContactRows() = default;
};

inline const std::string& ContactKey(const stFriendInfo& record) { return record.jid; }
inline const std::string& ContactKey(const stPhoneContactStruct& record) { return record.luid; }

// A full change list first drops every row but the assistant's; then each record is added,
// updated or removed by its flag (other flags: ignored).
template <class Record, class List>
void MergeContactRows(IContactRows<Record>& rows, const List& changes, bool full) {
    if (full)
        for (int i = rows.Count() - 1; i >= 0; --i)
            if (!rows.IsAssistant(i))
                rows.Remove(i);
    for (const auto& change : changes) {
        if (!change)
            continue;
        const Record& record = *change;
        const int found = rows.Find(ContactKey(record));
        switch (record.flag) {
        case kContactNew:
        case kContactChanged: rows.Update(found >= 0 ? found : rows.Add(record), record); break;
        case kContactRemoved:
            if (found >= 0)
                rows.Remove(found);
            break;
        default: break;
        }
    }
}

// The friend order: rank 1 (the assistant, an online friend) before rank 0, then the sort keys
// without regard to case. Negative: a before b.
std::string FriendSortKey(bool assistant, const stMemberSummary& record);
int CompareFriendRows(int rankA, const std::string& keyA, int rankB, const std::string& keyB);
// The phone-contact order: keys upper-cased; a key not starting with a letter after every other.
std::string PhoneSortKey(const stPhoneContactStruct& record);
int ComparePhoneKeys(const std::string& a, const std::string& b);

std::string PhoneHeaderText(int rows);
std::string FriendsHeaderText(int rows);

// What the section sizes depend on.
struct stContactSections {
    int phoneRows = 0;
    int friendRows = 0;
    bool friendsOptionVisible = true;
    bool friendListVisible = true;
    bool phoneTabVisible = true;
};
struct stContactHeights {
    int phoneTabPage = 0;  // 0 the list, 1 the empty page
    int phoneList = 0;
    int phoneTab = 0;
    int friendList = 0;
    int layout = 0;
};
stContactHeights ContactLayoutHeights(const stContactSections& sections);

// The avatar's image with the fade of an offline friend added once, or every one removed;
// *changed tells whether it differs.
std::string AvatarForPresence(const std::string& image, bool online, bool* changed);

struct stMenuSize {
    int width = 0;
    int height = 0;
};
// The friend menu: the assistant's holds one row.
stMenuSize FriendMenuSize(bool assistant);
