// The mention chooser's list: the members a search after the at sign found, first-letter matches
// first, and the entry for all members with the @all mentions left this month. Any thread.
#pragma once

#include <string>
#include <vector>

#include "Records/RoomRecords.h"

// The @all mentions allowed a month unless the service says otherwise ("atmax-count").
constexpr int kDefaultAtAllMax = 10;
constexpr int kAtEntryHeight = 24;
constexpr int kAtEntryWidth = 140;
// The user data of the all-members entry.
constexpr char kAtAll[] = "all";
// The name a mention of all members shows.
constexpr char kAtAllName[] = "全体成员";

struct stAtEntry {
    std::string text;
    std::string id;  // profile id, or kAtAll
    bool enabled = true;
};

// The entries for the members found with the text; none when nothing was found (the chooser
// hides). With an empty text at most 5 members are listed.
std::vector<stAtEntry> AtEntriesOf(const std::vector<stRoomMemberMatch>& found, const std::string& text,
                                   int remaining);
stAtEntry AtAllEntry(int remaining);
// The chooser's height: 24 pixels an entry, at most 6 entries shown, and its border.
int AtChooserHeight(size_t entries);
// The @all mentions left of max when used were used.
int AtAllRemaining(int used, int max);

// Where the token replaces the text of the input: the last at sign before the caret up to the
// caret (selEnd); without an at sign (or with the last one after selEnd) nothing is replaced
// (start == selEnd). text: the input up to the caret, or the whole text when something is selected.
long MentionReplaceStart(const std::u16string& text, long selEnd);
// The token text of a chosen member ("@" and the name; "@全体成员" for all).
std::string MentionTokenText(const std::string& chosenId, const std::string& memberName);
