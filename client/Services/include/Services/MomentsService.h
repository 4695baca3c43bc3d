// The moments service as the moments windows use it: publishing, deleting, comments, likes, the
// pages of moments and of moment messages, one moment in detail and the unread counts. Every answer
// reaches the window given as a posted message (Common/MsgPayloads.h, "Moments"); a page or a
// moment is offered from the store first. UI thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Records/MomentRecords.h"
#include "Records/SelectorRecords.h"
#include "win/WinDef.h"

class IMomentsService {
public:
    virtual ~IMomentsService() = default;
    virtual void SendMomentIq(const stMomentPublish& publish, HWND hwnd) = 0;
    virtual void DeleteMoment(const std::string& momentId, HWND hwnd) = 0;
    // The moment id, the addressee, the parent comment and the text of the comment are sent.
    virtual void SendComment(const stMomentComment& comment, HWND hwnd) = 0;
    // Nothing is sent when either id is empty.
    virtual void DeleteComment(const std::string& momentId, const std::string& commentId, HWND hwnd) = 0;
    // Nothing is sent for an empty moment id.
    virtual void SetLike(const std::string& momentId, bool like, HWND hwnd) = 0;
    // The comments after commentId, the last one the window lists.
    virtual void QueryComments(const std::string& momentId, const std::string& commentId, HWND hwnd) = 0;
    virtual void SetMessagesRead(HWND hwnd) = 0;
    // hwnd may be null: the counts then go to every enabled window.
    virtual void QueryUnreadMessages(HWND hwnd) = 0;
    // The feed (publisherJid empty) or one publisher's moments; momentId the newest shown for a
    // refresh (empty when none), the oldest shown for an older page.
    virtual void QueryMoments(HWND hwnd, const std::string& momentId, bool refresh,
                              const std::string& publisherJid) = 0;
    // msgId the newest shown for a refresh (empty when none), the oldest shown for an older page.
    virtual void QueryMomentMessages(HWND hwnd, const std::string& msgId, bool refresh) = 0;
    // The cached copy first unless serviceOnly, then the service's.
    virtual void QueryMomentDetail(const std::string& momentId, HWND hwnd, bool serviceOnly) = 0;
    // A moment's content text read into its parts; text that is no content is the plain text.
    virtual stMomentContent ReadContent(const std::string& text) {
        stMomentContent content;
        content.text = text;
        return content;
    }
};

class CFileDetail;

// The moments windows another window opens; the program's window factory makes them. UI thread.
class IMomentsOpeners {
public:
    virtual ~IMomentsOpeners() = default;
    // The whole feed's window (the main menu's row).
    virtual void OpenMoments(HWND owner) = 0;
    // The moments window with a page to share.
    virtual void ShareToMoments(HWND parent, const stShareInfo& share) = 0;
    // The moments window of a key (a publisher's bare JID, "" the whole feed), one per key: an open
    // one comes to the front, a closed one is made anew.
    virtual void ShowMoments(const std::string& key) = 0;
    // The whole feed's window to publish files (may be none) for a receiver (may be "").
    virtual void ShowMomentsAt(const std::vector<std::shared_ptr<CFileDetail>>& files,
                               const std::string& receiver) = 0;
    // Every open moments window refreshes its feed.
    virtual void RefreshMomentsWindows() = 0;
    // The details window of a moment (forward: with its forwarding open), and its refresh.
    virtual void ShowMomentsDetailsWnd(const std::string& momentId, bool forward) = 0;
    virtual void RefreshMomentDetails(const std::string& momentId) = 0;
};
