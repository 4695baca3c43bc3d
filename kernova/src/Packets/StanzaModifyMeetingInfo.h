// "modify-meeting-info": changes a meeting's subject and additional information.
#pragma once

#include <map>
#include <string>

#include "Packets/StanzaMeeting.h"

// Serves as request and as reply, depending on the constructor used. A request has no code; an
// object read from a reply has the code and meeting id, while subject, additionInfo and modifyType
// stay empty. It does not override newInstance, so the inherited one goes through
// StanzaMeeting::dispatch.
class StanzaModifyMeetingInfo : public StanzaMeeting {
public:
    StanzaModifyMeetingInfo(const std::string& meetId, const std::string& subject,
                            const std::map<std::string, std::string>& additionInfo,
                            const std::string& modifyType);
    explicit StanzaModifyMeetingInfo(const gloox::Tag* tag);
    ~StanzaModifyMeetingInfo() override;

    gloox::Tag* tag() const override;
    gloox::StanzaExtension* clone() const override;

    const std::string& meetId() const { return m_meetId; }
    const std::string& subject() const { return m_subject; }
    const std::map<std::string, std::string>& additionInfo() const { return m_additionInfo; }
    const std::string& modifyType() const { return m_modifyType; }
    const std::string& code() const { return m_code; }

private:
    std::string m_meetId;
    std::string m_subject;
    std::map<std::string, std::string> m_additionInfo;
    std::string m_modifyType;
    // Kept as the text found in the reply, empty when the item has no such attribute.
    std::string m_code;
};
