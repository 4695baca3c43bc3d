// A member's new summary (0x9002) as the chat slot finds the member in its open views: the key of
// his session and chat pages, and the unread-jump button's text with his new name. Any thread.
#pragma once

#include <optional>
#include <string>

struct stMemberSummary;

// "sec.z" for the assistant; otherwise the bare JID of the summary, where a JID without a server
// part is the decimal profile id at the service domain.
std::string MemberKeyJid(const stMemberSummary& member, const std::string& domain);
// The jump button's text "old name : message" with the new name in front; none when the text has
// no " : " (it keeps its text).
std::optional<std::string> RenamedJumpText(const std::string& text, const std::string& name);
