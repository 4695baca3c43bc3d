// "syn": asks for the changes of a collection since the stored anchor; the reply ("syn", or
// "synAlert" when more changes wait) carries them with a new anchor. Reading a reply only decodes
// it: the task that sent the request applies it to the database (apply), so a reply that no
// request of ours asked for changes nothing.
#pragma once

#include <string>

#include "Packets/StanzaMeeting.h"

class StanzaSyncData : public StanzaMeeting {
public:
    StanzaSyncData();
    explicit StanzaSyncData(const gloox::Tag* tag);
    ~StanzaSyncData() override;

    gloox::Tag* tag() const override;

    // The stored anchor to send, read when the request is written.
    virtual std::string lastAnchor() const = 0;
    virtual std::string dataId() const = 0;
    // Writes the entries and the new anchor in one transaction; the anchor only when every row
    // was written. True when all of it was stored.
    virtual bool apply() const = 0;

    bool isFullScale() const { return m_fullScale; }
    bool hasMore() const { return m_hasMore; }
    const std::string& newAnchor() const { return m_lastAnchor; }

protected:
    virtual void writeExtra(gloox::Tag* /*meeting*/) const {}

    bool m_fullScale = false;
    bool m_hasMore = false;
    std::string m_lastAnchor;
};
