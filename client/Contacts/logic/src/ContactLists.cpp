#include "ContactsLogic/ContactLists.h"

#include <algorithm>
#include <cctype>

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

int CompareNoCase(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int x = std::tolower(static_cast<unsigned char>(a[i]));
        const int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::string PinyinOrName(const std::string& pinyin, const std::string& name) {
    if (!pinyin.empty())
        return pinyin;
    return name.empty() ? "a" : name;
}

}  // namespace

std::string FriendSortKey(bool assistant, const stMemberSummary& record) {
    if (assistant)
        return "VELTISXIAOZHUSHOU";
    std::string key = PinyinOrName(record.phoneticize, record.name);
    if (!IsAsciiLetter(key[0]))
        key[0] = 'a';
    return key;
}

int CompareFriendRows(int rankA, const std::string& keyA, int rankB, const std::string& keyB) {
    if (rankA != rankB)
        return rankA < rankB ? 1 : -1;
    return CompareNoCase(keyA, keyB);
}

std::string PhoneSortKey(const stPhoneContactStruct& record) {
    std::string key = PinyinOrName(record.phoneticize, record.name);
    for (char& c : key)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!IsAsciiLetter(key[0]))
        key[0] = 'a';
    return key;
}

int ComparePhoneKeys(const std::string& a, const std::string& b) {
    if (b < a)
        return 1;
    return a == b ? 0 : -1;
}

std::string PhoneHeaderText(int rows) {
    return rows > 0 ? "手机通迅录 ( " + std::to_string(rows) + " )" : "手机通迅录";
}

std::string FriendsHeaderText(int rows) {
    return rows > 0 ? "我的好友 ( " + std::to_string(rows) + " )" : "我的好友";
}

stContactHeights ContactLayoutHeights(const stContactSections& s) {
    stContactHeights h;
    if (s.phoneRows > 0) {
        h.phoneTabPage = 0;
        h.phoneList = kContactRowHeight * s.phoneRows;
        h.phoneTab = h.phoneList;
    } else {
        h.phoneTabPage = 1;
        h.phoneTab = kEmptyPhonePageHeight;
    }
    h.friendList = s.friendRows > 0 ? kContactRowHeight * s.friendRows : 1;
    const int headers = s.friendsOptionVisible ? 2 : 1;
    h.layout = (headers + 1) * kContactHeaderHeight + (s.friendListVisible ? h.friendList : 1) +
               (s.phoneTabVisible ? h.phoneTab : 1);
    return h;
}

std::string AvatarForPresence(const std::string& image, bool online, bool* changed) {
    std::string out = image;
    const std::string fade = kOfflineFade;
    if (online) {
        for (size_t at = out.find(fade); at != std::string::npos; at = out.find(fade))
            out.erase(at, fade.size());
    } else if (out.find(fade) == std::string::npos) {
        out += fade;
    }
    if (changed)
        *changed = out != image;
    return out;
}

stMenuSize FriendMenuSize(bool assistant) { return {90, assistant ? 24 : 72}; }
