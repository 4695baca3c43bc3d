// The windows' reads of the stored messages that go beyond one store call: pages with the gaps in
// their sequences asked of the history service, the read marks, the history calendar, and the
// local searches answered to the asking window. Any thread; the history asks go through the
// message manager given (null: nothing is asked).
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Records/MessageStruct.h"
#include "win/WinDef.h"

class CDataMgr;
class CMessageMgr;
class CNotifyUI;

// The newest page of a conversation, cut at the first gap in its sequences. A gap below a message
// other than the first is asked of the history service when query is set (the page is then
// empty); *sequence gets the sequence above the gap.
MessageList LoadMessagePage(CDataMgr& store, CMessageMgr* messages, const std::string& jid, int offset,
                            int count, int* sequence, bool query);
// The messages below topSequence back from anchorTime, cut at the first gap; what is missing is
// asked of the history service (replace: the whole page again).
MessageList LoadMessages(CDataMgr& store, CMessageMgr* messages, const std::string& jid, uint32_t anchorTime,
                         int topSequence, int count, bool replace);
// Clears the conversation's unread count and marks its messages read.
bool MarkConversationRead(CDataMgr& store, const std::string& jid);
// 1 when the message was found and marked played, else 0.
int MarkVoicePlayed(CDataMgr& store, const std::string& id);
// The page (of pageSize, newest first) holding the date's first message; -1 without one.
int GetHistoryPageOfDate(CDataMgr& store, const std::string& jid, const std::string& date, int pageSize,
                         int contentType, const std::string& keyword);
// The conversation's messages per day from the first date's local midnight to the last's, keyed
// by the day's start (time_t); days without messages have no entry.
void GetMessageCountsByDay(CDataMgr& store, const std::string& jid, const std::string& first,
                           const std::string& last, std::map<int64_t, int32_t>& counts, int contentType,
                           const std::string& keyword);

// A search request of the search boxes.
struct stSearchRequest {
    HWND hwnd = nullptr;
    std::string keyword;
    int count = 0;
};

enum class LocalSearch { SessionMembers, Rooms, PhoneContacts, Members };

// Answers the asking window (the main window once it is gone), an empty result as well.
void AnswerLocalSearch(CDataMgr& store, CNotifyUI& notify, const stSearchRequest& request, LocalSearch which);
