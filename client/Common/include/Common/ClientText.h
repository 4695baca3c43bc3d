// Small text helpers of the client.
#pragma once

#include <functional>
#include <string>
#include <vector>

// "relnotice." + name.
std::string MakeReliableNoticeName(const std::string& name);
// The part before the first "#"; a text without "#" or starting with it stays whole.
std::string StripAfterHash(const std::string& text);
// True when text holds an emoticon code the client can show: /s["<number>"] naming a face of
// the loaded list (isKnownFace), or /c["<text>"] with a text.
bool ContainsFaceCode(const std::string& text, const std::function<bool(int)>& isKnownFace);
// Text from other people made safe for the window toolkit's label markup: every '{' and '<' doubled,
// so it shows as it is and starts no tag.
std::string EscapeMarkup(const std::string& text);
// Text for RTF: "\\", "{" and "}" escaped, so it shows as it is.
std::string EscapeRtf(const std::string& text);
// The distribution channel sent with service requests.
std::string GetChannelId();
// A stored address split at every "@" and every "/", empty pieces dropped, at most the first four.
std::vector<std::string> AreaTextPieces(const std::string& text);
// The department id inside an organisation room's JID (its local part without the first two and
// last two characters); "" when the JID holds no "@conference.<domain>" or the local part is shorter
// than five characters.
std::string RoomDepartmentId(const std::string& roomJid, const std::string& domain);
