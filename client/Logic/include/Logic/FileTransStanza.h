// The query for the service's file proxies ("proxy.file.solvar") and the stream hosts its answer
// lists. The prototype registered with the client has no list; a parsed answer owns one.
#pragma once

#include <list>
#include <memory>
#include <string>

#include <gloox/stanzaextension.h>

#include <gloox/gloox.h>

struct stStreamHost {
    std::string jid;
    std::string host;
    int port = 0;
};

class CFileTransStanza : public gloox::StanzaExtension {
public:
    static constexpr int kType = gloox::ExtUser + 21;
    static_assert(kType == 70);

    CFileTransStanza();
    explicit CFileTransStanza(const gloox::Tag* tag);

    const std::string& filterString() const override;
    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override {
        return new CFileTransStanza(tag);
    }
    gloox::Tag* tag() const override;
    gloox::StanzaExtension* clone() const override { return new CFileTransStanza(*this); }

    const std::shared_ptr<std::list<stStreamHost>>& hosts() const { return m_hosts; }

private:
    std::shared_ptr<std::list<stStreamHost>> m_hosts;
};
