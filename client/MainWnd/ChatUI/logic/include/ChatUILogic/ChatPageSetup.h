// How a chat page is set up when its conversation opens: its skin, the header it shows and the
// controls it hides or shows, from the session id and the session kind. Any thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Records/MessageKinds.h"

struct stChatPageSetup {
    const char* skin = nullptr;  // the page's skin file
    bool person = false;         // kinds 1 and 64: a person's, service's or helper's page
    bool helperHeader = false;   // "helperDialogTitle" (assistant, school notices), else "chatDialogTitle"
    bool hideReliableNotice = false;
    bool hideSendFile = false;     // the assistant, service accounts and school notices take no files
    std::optional<bool> feedback;  // "SendFeedBack": shown for the assistant, hidden on room pages
    bool smsInput = false;         // kind 64: the SMS input's tab is selected
    bool hideInputTabs = false;    // school notices take no input
    bool askProfile = false;       // kind 64: the person's profile is asked
    bool room = false;             // kind 4: the mention allowance is asked and the mention tip shown
};

stChatPageSetup ChatPageSetupOf(const std::string& sessionId, ConversationKind kind);
// A room page's "sendReliableNotice": shown only for a known room (roomOrgId its organisation) of an
// organisation in which the user may send notices.
bool ShowsReliableNoticeButton(const std::optional<std::string>& roomOrgId,
                               const std::vector<std::string>& noticeOrgIds);
