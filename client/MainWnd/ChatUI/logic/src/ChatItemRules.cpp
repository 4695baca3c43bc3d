#include "ChatUILogic/ChatItemRules.h"

#include "Common/AppFolders.h"
#include "utilix/MD5.h"

namespace {

std::string ServerOf(const CJid& jid) {
    const std::string& bare = jid.bare();
    const size_t at = bare.find('@');
    return at == std::string::npos ? bare : bare.substr(at + 1);
}

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    if (what.empty())
        return text;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

std::string EscapeRtfText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\\' || c == '{' || c == '}')
            out += '\\';
        out += c;
    }
    return out;
}

}  // namespace

std::string ChatItemSkin(const CMessageStruct& msg, bool own) {
    if (msg.state == kStateRecalled)
        return "chatitem_notice.xml";
    const bool school = IsSchoolNoticeSender(msg.sender);
    switch (msg.contentType) {
    case kContentText: return own ? "chatitem_self.xml" : "chatitem_other.xml";
    case kContentVoice: return own ? "chatitem_voice_self.xml" : "chatitem_voice_others.xml";
    case kContentFile:
    case kContentPeerFile: return own ? "chatitem_filetrans_self.xml" : "chatitem_filetrans_others.xml";
    case kContentSms: return own ? "smitem_self.xml" : "smitem_other.xml";
    case kContentRichText:
        if (msg.conversation.bare() == kSecretaryDomain)
            return "helperRichTextItem.xml";
        if (school)
            return "tavlo_notice_item_richtext.xml";
        return own ? "ShareRichTextItem_self.xml" : "ShareRichTextItem_other.xml";
    case kContentAnnouncement: return "chatitem_announcement.xml";
    case kContentApplication: return school ? "tavlo_notice_item_apply.xml" : "helperRequestItemr.xml";
    case kContentFeedback: return "helperFeedbackItem_self.xml";
    case kContentFeedbackReply: return "helperFeedbackItem_other.xml";
    default: return std::string();
    }
}

bool IsSchoolNoticeSender(const CJid& sender) { return ServerOf(sender) == kSchoolNoticeDomain; }

std::string ChatSenderKey(const CJid& sender) {
    const std::string server = ServerOf(sender);
    if (server == kSecretaryDomain)
        return kSecretaryDomain;
    if (server.find("conference.") != std::string::npos)
        return std::string();
    return sender.username();
}

stFileBubblePage FileBubblePage(bool own, int contentType, int state, bool haveLocal) {
    stFileBubblePage p;
    if (own) {
        if (contentType == kContentFile && state == kStateSent) {
            p.page = haveLocal ? 1 : 2;
            p.transmitContent = !haveLocal;
        } else if (state == kStateRead) {
            p.sentPrompt = true;
            p.page = 1;
        } else if (contentType == kContentFile && state == kStateNotDownloaded) {
            p.page = 2;
            p.transmitContent = true;
        } else {
            p.visible = false;
        }
        return p;
    }
    if ((state == kStateRead || state == kStateSent) && haveLocal) {
        p.page = 1;
    } else if ((contentType == kContentFile && state == kStateUnhandled) || state == kStateNotDownloaded) {
        p.page = 2;
        p.transmitContent = true;
    } else if (contentType == kContentPeerFile || state != kStateReceiveCancelled) {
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
    const int64_t minutes = (referenceTime - t) / 60;
    return minutes <= -2 || minutes >= 2;
}

std::string Md5FileName(const std::string& url, const std::string& extension) {
    return MD5(url).toString() + extension;
}

std::string PictureFileName(const std::string& senderName, const std::string& url) {
    const size_t cut = senderName.find_last_of("/\\");
    const std::string name = cut == std::string::npos ? senderName : senderName.substr(cut + 1);
    if (!IsSafePathComponent(name))
        return Md5FileName(url, ".png");
    return name;
}

std::string BuildFeedbackReplyRtf(const std::string& reply, const std::string& feedback,
                                  const std::string& keyword, int fontHalfPoints) {
    std::string r = EscapeRtfText(reply);
    std::string f = EscapeRtfText(feedback);
    if (!keyword.empty()) {
        const std::string key = EscapeRtfText(keyword);
        const std::string marked = "\\highlight2 " + key + "\\highlight0 ";
        r = ReplaceAll(r, key, marked);
        f = ReplaceAll(f, key, marked);
    }
    r = ReplaceAll(r, "\n", "\\par ");
    f = ReplaceAll(f, "\n", "\\par ");
    // The font table names Microsoft YaHei in code page 936.
    return "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 "
           "\\'ce\\'a2\\'c8\\'ed\\'d1\\'c5\\'ba\\'da;}}{\\colortbl ;\\red165\\green165\\blue165;"
           "\\red255\\green255\\blue0;}{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\\pard"
           "\\sl204\\slmult1\\lang2052\\f0\\fs" +
           std::to_string(fontHalfPoints) + " " + r + "\\par\\cf1意见反馈：" + f + "\\cf0}";
}
