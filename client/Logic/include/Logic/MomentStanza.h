// "workline" in "workline.solvar" (extension 69): the requests to the moments service "workline.z"
// and the readers of its replies and pushes, one class per kind of operation ("oper"). The
// prototype's newInstance builds the class the element's oper names. Reply lists are shared: a
// clone refers to the same list, which the last holder frees.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gloox/gloox.h>
#include <gloox/stanzaextension.h>

#include "Records/MomentRecords.h"
#include "Records/MomentsMessage.h"

constexpr int kExtMoments = gloox::ExtUser + 20;
static_assert(kExtMoments == 69, "moments is extension 69");

using MomentList = std::vector<stMoment>;
using MomentsMessageList = std::vector<std::shared_ptr<CMomentsMessage>>;

class CMomentStanza : public gloox::StanzaExtension {
public:
    explicit CMomentStanza(std::string oper = {});
    const std::string& filterString() const override;
    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override;
    // The envelope: "workline" with its namespace and "oper".
    gloox::Tag* tag() const override;
    gloox::StanzaExtension* clone() const override { return new CMomentStanza(m_oper); }

    const std::string& GetOper() const { return m_oper; }

protected:
    std::string m_oper;
};

// "pubwmsg": a moment to publish. Its reply reads nothing.
class CMomentPublishExt : public CMomentStanza {
public:
    explicit CMomentPublishExt(const stMomentPublish* publish = nullptr);
    gloox::Tag* tag() const override;

private:
    std::shared_ptr<stMomentPublish> m_publish;
};

// One "item" of named children, in name order: the delete, like and comment-page requests, and
// every reply whose oper has no class of its own.
class CMomentCommon : public CMomentStanza {
public:
    CMomentCommon(std::string oper, std::string itemOpt);
    explicit CMomentCommon(const gloox::Tag* tag);
    gloox::Tag* tag() const override;

    void SetItem(const std::string& name, const std::string& value) { m_items[name] = value; }
    // The text of the named child of the item; empty when there is none.
    std::string GetItem(const std::string& name) const;
    const std::string& GetItemOpt() const { return m_itemOpt; }

private:
    std::string m_itemOpt;
    std::map<std::string, std::string> m_items;
};

// "publishcomment" (the first comment is sent) and the comments of a "qrycomment" reply.
class CMomentCommentExt : public CMomentStanza {
public:
    CMomentCommentExt();
    explicit CMomentCommentExt(const gloox::Tag* tag);
    gloox::Tag* tag() const override;

    void AddComment(const stMomentComment& comment) { m_comments.push_back(comment); }
    const MomentCommentList& GetComments() const { return m_comments; }

private:
    MomentCommentList m_comments;
};

// The fields the three query classes share.
class CMomentsQueryExt : public CMomentStanza {
public:
    const std::string& GetETag() const { return m_etag; }
    const std::string& GetReplyOpt() const { return m_replyOpt; }

protected:
    using CMomentStanza::CMomentStanza;
    std::string m_requestOpt;
    std::string m_replyOpt;
    std::string m_etag;
};

// "queryrecmsg" (the feed), "querymmsg" (the user's own) and "queryomsg" (another publisher's).
class CMomentsQueryMomentsExt : public CMomentsQueryExt {
public:
    // ownJid: the user's bare JID. etag: the list's stored tag, sent with a refresh.
    CMomentsQueryMomentsExt(const std::string& publisherJid, const std::string& momentId, bool refresh,
                            const std::string& ownJid, const std::string& etag);
    explicit CMomentsQueryMomentsExt(const gloox::Tag* tag);
    gloox::Tag* tag() const override;
    gloox::StanzaExtension* clone() const override { return new CMomentsQueryMomentsExt(*this); }

    // Null for a request; a reply always has a list.
    std::shared_ptr<MomentList> GetMoments() const { return m_result; }
    // The reply replaces the cached list.
    bool IsNewList() const;
    const std::string& GetPublisherJid() const { return m_publisherJid; }

private:
    std::string m_publisherJid;
    std::string m_momentId;
    std::shared_ptr<MomentList> m_result;
};

// "querymsg": the moment messages, refreshed with the stored tag or below an anchor.
class CMomentsQueryMessageExt : public CMomentsQueryExt {
public:
    CMomentsQueryMessageExt(const std::string& msgId, bool refresh, const std::string& etag);
    explicit CMomentsQueryMessageExt(const gloox::Tag* tag);
    gloox::Tag* tag() const override;
    gloox::StanzaExtension* clone() const override { return new CMomentsQueryMessageExt(*this); }

    std::shared_ptr<MomentsMessageList> GetMessages() const { return m_messages; }
    bool IsLoad() const { return m_isLoad; }

private:
    bool m_isLoad = false;
    std::string m_msgId;
    std::shared_ptr<MomentsMessageList> m_messages;
};

// "qrywmsg": one moment with its comments and likes.
class CMomentsQueryDetailExt : public CMomentsQueryExt {
public:
    // etag: the moment's stored tag.
    CMomentsQueryDetailExt(const std::string& momentId, const std::string& etag);
    explicit CMomentsQueryDetailExt(const gloox::Tag* tag);
    gloox::Tag* tag() const override;
    gloox::StanzaExtension* clone() const override { return new CMomentsQueryDetailExt(*this); }

    // Null unless the reply carried a moment.
    std::shared_ptr<stMoment> GetMoment() const { return m_moment; }
    const std::string& GetMomentId() const { return m_momentId; }

private:
    std::string m_momentId;
    std::shared_ptr<stMoment> m_moment;
};

// "readmsg".
class CMomentsSetMessageReadExt : public CMomentStanza {
public:
    CMomentsSetMessageReadExt();
    gloox::Tag* tag() const override;
};

// "querymsgunread": the request, and the counts of its reply or of the service's push.
class CMomentsQueryUnreadMessageExt : public CMomentStanza {
public:
    CMomentsQueryUnreadMessageExt();
    explicit CMomentsQueryUnreadMessageExt(const gloox::Tag* tag);
    gloox::Tag* tag() const override;

    int32_t GetUnsend() const { return m_unsend; }
    int32_t GetRecNewMsg() const { return m_recNewMsg; }

private:
    int32_t m_unsend = 0;
    int32_t m_recNewMsg = 0;
};

// The etag keys of the lists and of one moment's detail.
std::string MomentsListETagKey(const std::string& publisherJid);
inline constexpr char kMomentMessagesETagKey[] = "moments_query_message";
