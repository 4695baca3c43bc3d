// The history service's extension ("query" in "history.solvar", type 51): writes a request for
// sequence ranges of conversations and, when an answer is read, stores every returned message and
// reliable notice in the local store and keeps them for the IQ handlers. Reading runs on the
// receive thread, in one store batch per answer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gloox/gloox.h>
#include <gloox/stanzaextension.h>

#include "Logic/HistoryMessage.h"
#include "Records/MessageStruct.h"
#include "Records/ReliableNotice.h"

class CDataMgr;
class IOwnAccount;

constexpr int kExtQueryHistory = gloox::ExtUser + 2;
// Its answers are read from their text (CStanzaSplitter::RawElementText) when the stream reader
// keeps it.
inline constexpr char kXmlnsQueryHistory[] = "history.solvar";
static_assert(kExtQueryHistory == 51, "history query is extension 51");

class CQueryHistory : public gloox::StanzaExtension {
public:
    // The prototype the client registers: the answers it reads belong to the account (null: none)
    // and go into its store.
    CQueryHistory(IOwnAccount* account, CDataMgr* store);
    CQueryHistory(std::vector<std::shared_ptr<CHistoryMessage>> conversations, std::string orgid);
    // An answer: its messages and notices are stored here (null store: read, not stored); the
    // account's own notices carry it as their sender.
    CQueryHistory(const gloox::Tag* tag, IOwnAccount* account, CDataMgr* store);

    const std::string& filterString() const override;
    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override {
        return new CQueryHistory(tag, m_account, m_store);
    }
    gloox::Tag* tag() const override;
    gloox::StanzaExtension* clone() const override { return new CQueryHistory(*this); }

    // Shared with clones; null for requests.
    const std::shared_ptr<MessageList>& GetMessages() const { return m_messages; }
    const std::shared_ptr<ReliableNoticeList>& GetNotices() const { return m_notices; }
    const std::string& orgid() const { return m_orgid; }
    // An answer whose every message and notice was stored.
    bool AllStored() const { return m_allStored; }

private:
    IOwnAccount* m_account = nullptr;
    CDataMgr* m_store = nullptr;
    std::string m_orgid;
    bool m_allStored = false;
    std::shared_ptr<MessageList> m_messages;
    std::shared_ptr<ReliableNoticeList> m_notices;
    std::vector<std::shared_ptr<CHistoryMessage>> m_conversations;
};
