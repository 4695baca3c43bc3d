/*
 * Turns a message's content type, state, direction and sender into what a chat page shows for it:
 * a skin, a file bubble page, a time item, a picture file name or the RTF of a feedback reply. The
 * functions keep no state of their own, so they can be called in whatever order. ServerOf carries
 * the sender tests, which in turn pick skins and sender keys, and PictureFileName falls back on
 * Md5FileName when a name is unusable.
 */
#include "ChatUILogic/ChatItemRules.h"

#include "Common/AppFolders.h"
#include "Common/ClientText.h"
#include "utilix/MD5.h"

namespace {

std::string ServerOf(const CJid& jid) {
    const std::string& bare = jid.bare();
    const size_t at = bare.find('@');
    return at == std::string::npos ? bare : bare.substr(at + 1);
}

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    // An empty pattern matches at every position, so the loop below would insert text without end.
    if (what.empty())
        return text;
    // The search resumes behind the inserted text. The highlighted form of a keyword contains the
    // keyword itself, and a search from the old position would find it again forever.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

}  // namespace

std::string ChatItemSkin(const CMessageStruct& msg, bool own) {
    // The state outranks the content type, so a recalled file or voice message also becomes a
    // notice row.
    if (msg.state == MessageState::Recalled)
        return "chatitem_notice.xml";
    const bool school = IsSchoolNoticeSender(msg.sender);
    switch (msg.contentType) {
    case ContentType::Text: return own ? "chatitem_self.xml" : "chatitem_other.xml";
    case ContentType::Voice: return own ? "chatitem_voice_self.xml" : "chatitem_voice_others.xml";
    case ContentType::File:
    case ContentType::PeerFile: return own ? "chatitem_filetrans_self.xml" : "chatitem_filetrans_others.xml";
    case ContentType::Sms: return own ? "smitem_self.xml" : "smitem_other.xml";
    case ContentType::RichText:
        // This compares the whole bare conversation JID, not just its server, and comes before the
        // sender test: in this conversation a school notice sender does not change the skin.
        if (msg.conversation.bare() == kSecretaryDomain)
            return "helperRichTextItem.xml";
        if (school)
            return "tavlo_notice_item_richtext.xml";
        return own ? "ShareRichTextItem_self.xml" : "ShareRichTextItem_other.xml";
    case ContentType::Announcement: return "chatitem_announcement.xml";
    case ContentType::Application: return school ? "tavlo_notice_item_apply.xml" : "helperRequestItemr.xml";
    case ContentType::Feedback: return "helperFeedbackItem_self.xml";
    case ContentType::FeedbackReply: return "helperFeedbackItem_other.xml";
    // An empty name tells the caller that the content type has no skin.
    default: return std::string();
    }
}

bool IsSchoolNoticeSender(const CJid& sender) { return ServerOf(sender) == kSchoolNoticeDomain; }

std::string ChatSenderKey(const CJid& sender) {
    const std::string server = ServerOf(sender);
    if (server == kSecretaryDomain)
        return kSecretaryDomain;
    // A room's JID has the room in its user part and the speaker in the resource, so username()
    // would give the room; the key is left empty instead.
    if (server.find("conference.") != std::string::npos)
        return std::string();
    return sender.username();
}

// Picks the bubble page from direction, type, state and whether a local copy exists. Branch order
// matters, since several conditions overlap. When visible is false the page is left at its default
// and means nothing.
stFileBubblePage FileBubblePage(bool own, ContentType contentType, MessageState state, bool haveLocal) {
    stFileBubblePage p;
    if (own) {
        if (contentType == ContentType::File && state == MessageState::Sent) {
            p.page = haveLocal ? 1 : 2;
            p.transmitContent = !haveLocal;
        } else if (state == MessageState::Read) {
            // An own file that was read gets the prompt with page 1 whatever its type, and whether
            // or not the local copy still exists.
            p.sentPrompt = true;
            p.page = 1;
        } else if (contentType == ContentType::File && state == MessageState::NotDownloaded) {
            p.page = 2;
            p.transmitContent = true;
        } else {
            p.visible = false;
        }
        return p;
    }
    // A local copy counts only in these two states; without one, a read or sent file from others
    // falls through to page 3.
    if ((state == MessageState::Read || state == MessageState::Sent) && haveLocal) {
        p.page = 1;
    } else if ((contentType == ContentType::File && state == MessageState::Unhandled) ||
               state == MessageState::NotDownloaded) {
        p.page = 2;
        p.transmitContent = true;
    } else if (contentType == ContentType::PeerFile || state != MessageState::ReceiveCancelled) {
        // A peer file lands here even when its receiving was cancelled; a cancelled plain file
        // goes on to page 2.
        p.page = 3;
    } else {
        p.page = 2;
        p.transmitContent = true;
    }
    return p;
}

bool NeedsTimeTip(bool haveReference, int64_t referenceTime, int64_t t) {
    if (!haveReference || referenceTime == 0)
        return true;
    // Division drops the fraction toward zero, so 119 seconds in either direction count as 1
    // minute and give no time item, while 120 count as 2 and do.
    const int64_t minutes = (referenceTime - t) / 60;
    return minutes <= -2 || minutes >= 2;
}

// The name depends on the url and extension alone, so the same url leads to the same file each
// time. The extension is appended as given, dot included.
std::string Md5FileName(const std::string& url, const std::string& extension) {
    return MD5(url).toString() + extension;
}

std::string PictureFileName(const std::string& senderName, const std::string& url) {
    // Both kinds of slash separate here, so "..\..\x.png" is cut down to "x.png". A name ending in
    // a slash leaves an empty string, which the check below turns into the hashed name.
    const size_t cut = senderName.find_last_of("/\\");
    const std::string name = cut == std::string::npos ? senderName : senderName.substr(cut + 1);
    if (!IsSafePathComponent(name))
        return Md5FileName(url, ".png");
    return name;
}

// The font size goes straight into \fs, which counts half points: 21 gives 10.5 point text.
std::string BuildFeedbackReplyRtf(const std::string& reply, const std::string& feedback,
                                  const std::string& keyword, int fontHalfPoints) {
    // Escaping has to come before any control word is added, or the backslashes of the markup
    // would be escaped too and show up as text.
    std::string r = EscapeRtf(reply);
    std::string f = EscapeRtf(feedback);
    if (!keyword.empty()) {
        const std::string key = EscapeRtf(keyword);
        // Colour 2 of the table below is yellow, and 0 ends the highlight. The blank after each
        // control word closes it and is not displayed.
        const std::string marked = "\\highlight2 " + key + "\\highlight0 ";
        r = ReplaceAll(r, key, marked);
        f = ReplaceAll(f, key, marked);
    }
    // Line breaks are converted after the highlighting; otherwise a keyword such as "par" would
    // match inside the \par control words and break them.
    r = ReplaceAll(r, "\n", "\\par ");
    f = ReplaceAll(f, "\n", "\\par ");
    // The font table names Microsoft YaHei in code page 936.
    return "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 "
           "\\'ce\\'a2\\'c8\\'ed\\'d1\\'c5\\'ba\\'da;}}{\\colortbl ;\\red165\\green165\\blue165;"
           "\\red255\\green255\\blue0;}{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\\pard"
           "\\sl204\\slmult1\\lang2052\\f0\\fs" +
           std::to_string(fontHalfPoints) + " " + r + "\\par\\cf1意见反馈：" + f + "\\cf0}";
}
