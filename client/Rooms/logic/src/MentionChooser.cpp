/*
 * Builds and sizes the member list that opens after an at sign, and works out what the picked
 * entry replaces in the input. AtEntriesOf sorts the found members by their first character and
 * closes the list with AtAllEntry, whose count comes from AtAllRemaining.
 */
#include "RoomsLogic/MentionChooser.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

// The first character of a UTF-8 text (lower case for ASCII letters).
std::string FirstChar(const std::string& s) {
    if (s.empty())
        return {};
    const unsigned char c = static_cast<unsigned char>(s[0]);
    // The lead byte tells the length: 0xE5 shifted by 4 is 0xE, so three bytes are taken. Anything
    // unrecognised counts as one byte.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    std::string first = s.substr(0, n);
    if (n == 1)
        first[0] = static_cast<char>(std::tolower(c));
    return first;
}

}  // namespace

stAtEntry AtAllEntry(int remaining) {
    char text[64];
    std::snprintf(text, sizeof text, "全体成员(剩余%d次)", remaining);
    return {text, kAtAll, remaining >= 1};
}

std::vector<stAtEntry> AtEntriesOf(const std::vector<stRoomMemberMatch>& found, const std::string& text,
                                   int remaining) {
    std::vector<stAtEntry> list;
    if (found.empty())
        return list;
    const std::string first = FirstChar(text);
    std::vector<stAtEntry> firstMatches;
    for (const stRoomMemberMatch& m : found) {
        stAtEntry entry{m.name, m.profileId, true};
        // Without the check for an empty first, an empty search would equal an empty phonetic name
        // and count as a match.
        if (!first.empty() && (FirstChar(m.name) == first || FirstChar(m.phonetic) == first)) {
            firstMatches.push_back(entry);
            continue;
        }
        // Stops at the sixth member; firstMatches is still empty then, as an empty text matches
        // nobody.
        if (text.empty() && list.size() >= 5)
            break;
        list.push_back(entry);
    }
    // each match goes in at the top in turn: the last one stands first
    for (const stAtEntry& m : firstMatches)
        list.insert(list.begin(), m);
    list.push_back(AtAllEntry(remaining));
    return list;
}

int AtChooserHeight(size_t entries) {
    // Ten entries count as 6, giving 6 * 24 + 2 = 146.
    return static_cast<int>(std::min<size_t>(entries, 6)) * kAtEntryHeight + 2;
}

int AtAllRemaining(int used, int max) { return used < max ? max - used : 0; }

long MentionReplaceStart(const std::u16string& text, long selEnd) {
    const size_t at = text.rfind(u'@');
    // An at sign at 3 with selEnd 1 lies behind the replaced range, so the result is 1.
    if (at == std::u16string::npos || static_cast<long>(at) > selEnd)
        return selEnd;
    return static_cast<long>(at);
}

std::string MentionTokenText(const std::string& chosenId, const std::string& memberName) {
    return "@" + (chosenId == kAtAll ? std::string(kAtAllName) : memberName);
}
