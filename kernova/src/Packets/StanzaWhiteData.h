// "data-wb": creates, deletes and queries white-board data records on the meeting service.
#pragma once

#include <map>
#include <string>

#include "Packets/StanzaMeeting.h"

class StanzaWhiteData : public StanzaMeeting {
public:
    using TextMap = std::map<std::string, std::string>;

    // A create request.
    StanzaWhiteData(const TextMap& tos, const TextMap& params, const std::string& recordId);
    // A delete ("delete") or query ("query") request.
    StanzaWhiteData(const std::string& recordId, const std::string& ser);
    explicit StanzaWhiteData(const gloox::Tag* tag);
    ~StanzaWhiteData() override;

    gloox::Tag* tag() const override;
    gloox::StanzaExtension* clone() const override;

    const std::string& ser() const { return m_ser; }
    const std::string& recordId() const { return m_recordId; }
    const TextMap& tos() const { return m_tos; }
    const TextMap& params() const { return m_params; }

private:
    std::string m_ser;
    std::string m_recordId;
    TextMap m_tos;
    TextMap m_params;
};
