// "relnotice" in "relnotice.solvar" (extension 56), in messages and IQs: an outgoing notice, a
// state query, and what the notice service sends (a confirmation, a notice push, a read
// acknowledgement, a state reply). Reading is pure: the manager stores what it reads.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gloox/gloox.h>
#include <gloox/stanzaextension.h>

#include "Records/ReliableNotice.h"

constexpr int kExtReliableNotice = gloox::ExtUser + 7;
static_assert(kExtReliableNotice == 56, "reliable notice is extension 56");

class CReliableNoticePkg : public gloox::StanzaExtension {
public:
    enum Type { kOutgoing = 0, kResult = 1, kPush = 3, kAck = 4, kQuery = 5 };
    // receiver kind -> element name of an outgoing notice's receiver
    static const char* ReceiverElement(int kind);

    // An outgoing notice: receiver key -> kind 0 "user", 1 "exuser", 2 "mid", 3 "did".
    CReliableNoticePkg(std::map<std::string, int> receivers, std::string subject, std::string details);
    // A state query with the etag stored for the notice.
    CReliableNoticePkg(std::string noticeId, std::string etag);
    explicit CReliableNoticePkg(const gloox::Tag* tag);

    const std::string& filterString() const override;
    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override {
        return new CReliableNoticePkg(tag);
    }
    gloox::Tag* tag() const override;
    gloox::StanzaExtension* clone() const override { return new CReliableNoticePkg(*this); }

    int type() const { return m_type; }
    const std::string& orgid() const { return m_orgid; }
    const std::string& noticeId() const { return m_noticeId; }
    const std::string& etag() const { return m_etag; }
    const std::string& from() const { return m_from; }
    // A state reply: receiver JID -> 4 read ("rnum") or 3 not read ("urnum").
    const std::map<std::string, int>& receivers() const { return m_receivers; }
    // A confirmation or a push; shared with clones.
    const std::shared_ptr<ReliableNoticeList>& notices() const { return m_notices; }

private:
    int m_type = kOutgoing;
    std::map<std::string, int> m_receivers;
    std::string m_subject;
    std::string m_details;
    std::string m_orgid;
    std::string m_noticeId;
    std::string m_etag;
    std::string m_from;
    std::shared_ptr<ReliableNoticeList> m_notices;
};
