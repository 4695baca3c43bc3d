// Sessions shown in the list as the store would hand them over, newest first.
#pragma once

#include <string>
#include <vector>

#include "ChatUITestUtil.h"
#include "SessionList/SessionList.h"

namespace chattest {

struct SessionRow {
    const char* jid;
    int kind;
    int unread;
    const char* text;
};

// Shows each row, ten minutes older than the one before, starting ten minutes before `time`; `body`
// makes the stored content of a row's text.
inline void ShowSessionRows(CSessionList* sessions, const std::vector<SessionRow>& rows, int32_t time,
                            std::string (*body)(const std::string&)) {
    for (const auto& r : rows) {
        CSessionStruct s;
        s.conversation = CJid(r.jid);
        s.msgType = static_cast<ConversationKind>(r.kind);
        s.unreadCount = r.unread;
        s.time = time -= 600;
        s.lastSequence = 10;
        s.content = body(r.text);
        sessions->UpdateSessionItem(s);
    }
}

}  // namespace chattest
