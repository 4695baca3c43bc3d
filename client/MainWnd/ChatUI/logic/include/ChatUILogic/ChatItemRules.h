// The decisions of the chat page's message elements that need no window: which item skin a message
// gets, the sender key an element carries, the pages of a file bubble, when a time item is due, the
// department id in a room JID, a safe name for a downloaded picture and the RTF of a feedback
// reply. Pure functions, any thread.
#pragma once

#include <cstdint>
#include <string>

#include "Records/MessageStruct.h"
#include "Records/MessageKinds.h"

inline constexpr char kSecretaryDomain[] = "sec.z";
inline constexpr char kSchoolNoticeDomain[] = "schnotice.z";

// The item skin (a file of the skin folder) of the message; "" when no element is built. What the
// service put in place of a recalled message is a notice row, whatever its content.
std::string ChatItemSkin(const CMessageStruct& msg, bool own);
// "sec.z" for the assistant, "" for a room's own messages, else the sender's user part.
std::string ChatSenderKey(const CJid& sender);
bool IsSchoolNoticeSender(const CJid& sender);

// The "filetrans_btnTab" of a file bubble: shown, its page, whether the forward button gets the
// message's content, and whether the prompt says the offline file was sent.
struct stFileBubblePage {
    bool visible = true;
    int page = 0;
    bool transmitContent = false;
    bool sentPrompt = false;
};
stFileBubblePage FileBubblePage(bool own, ContentType contentType, MessageState state, bool haveLocal);

// Whether a message at time t needs a time item of its own, given the nearest time item's time
// (0 or absent: none): at least two whole minutes apart.
bool NeedsTimeTip(bool haveReference, int64_t referenceTime, int64_t t);

// The file name a downloaded picture is stored under: the sender's name reduced to its last path
// component ("/" and "\" both separate); empty, "." and ".." become the address's MD5 + ".png".
std::string PictureFileName(const std::string& senderName, const std::string& url);
// The lower-case MD5 hex of the address with the extension appended.
std::string Md5FileName(const std::string& url, const std::string& extension);

// The RTF document of a feedback reply: the reply, then in grey "意见反馈：" and the feedback;
// backslashes and braces of both texts and of the keyword escaped, each hit of the keyword
// highlighted yellow. fontHalfPoints: the \fs value.
std::string BuildFeedbackReplyRtf(const std::string& reply, const std::string& feedback,
                                  const std::string& keyword, int fontHalfPoints);
