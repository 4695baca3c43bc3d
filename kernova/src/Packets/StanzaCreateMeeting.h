// "create": asks the meeting service for a new meeting; the reply carries its id, address and
// passwords.
#pragma once

#include <map>
#include <string>

#include "Packets/StanzaMeeting.h"

// Holds both directions of the exchange in one class: one constructor takes the caller's values
// for a request, the other takes a received element and is the one StanzaMeeting::dispatch picks
// for the action word "create". There are no public setters, so users choose the content through
// the constructor. The string and map getters return references into the object, so a caller that
// outlives the stanza must copy what it needs.
class StanzaCreateMeeting : public StanzaMeeting {
public:
    StanzaCreateMeeting(const std::string& subject, int meetMode, bool isRegular,
                        const std::map<std::string, std::string>& additionInfo,
                        const std::string& serverAddition = std::string());
    explicit StanzaCreateMeeting(const gloox::Tag* tag);
    ~StanzaCreateMeeting() override;

    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override;
    gloox::Tag* tag() const override;
    gloox::StanzaExtension* clone() const override;

    int meetMode() const { return m_meetMode; }
    bool isRegular() const { return m_isRegular; }
    const std::string& subject() const { return m_subject; }
    const std::map<std::string, std::string>& additionInfo() const { return m_additionInfo; }
    const std::string& meetId() const { return m_meetId; }
    const std::string& publicUrl() const { return m_publicUrl; }
    const std::string& meetPswd() const { return m_meetPswd; }
    const std::string& hostPswd() const { return m_hostPswd; }
    const std::string& serverAddition() const { return m_serverAddition; }
    bool phoneEnabled() const { return m_phoneEnabled; }
    const std::string& resource() const { return m_resource; }

private:
    // Starts at 1, not 0, so a constructor that leaves it alone yields mode 1.
    int m_meetMode = 1;
    bool m_isRegular = false;
    std::string m_subject;
    std::map<std::string, std::string> m_additionInfo;
    std::string m_meetId;
    std::string m_publicUrl;
    std::string m_meetPswd;
    std::string m_hostPswd;
    std::string m_serverAddition;
    bool m_phoneEnabled = false;
    std::string m_resource;
};
