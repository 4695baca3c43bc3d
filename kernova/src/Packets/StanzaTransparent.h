// "transparent": an application message (a code and named values) that the meeting service relays
// to the addressed parties. Address maps go from an address text to its kind (0 "jid",
// 1 "conference-id", 2 "group-id", 3 "phone", 4 "meet-id").
#pragma once

#include <map>
#include <string>

#include "Packets/StanzaMeeting.h"

class StanzaTransparent : public StanzaMeeting {
public:
    using AddressMap = std::map<std::string, int>;

    StanzaTransparent(int code, int strategy);
    explicit StanzaTransparent(const gloox::Tag* tag);
    ~StanzaTransparent() override;

    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override;
    gloox::Tag* tag() const override;
    gloox::StanzaExtension* clone() const override;

    void setTos(const AddressMap& tos) { m_tos = tos; }
    void setMute(const AddressMap& mute) { m_mute = mute; }
    void setMemberList(const AddressMap& memberList) { m_memberList = memberList; }
    void setParams(const std::map<std::string, std::string>& params) { m_params = params; }

    const std::string& operatorJid() const { return m_operatorJid; }
    const AddressMap& tos() const { return m_tos; }
    const std::map<std::string, std::string>& params() const { return m_params; }
    const AddressMap& mute() const { return m_mute; }
    const AddressMap& memberList() const { return m_memberList; }
    int strategy() const { return m_strategy; }
    int code() const { return m_code; }

    // The element name of an address kind; null outside 0 to 4.
    static const char* addressElement(int kind);

private:
    static void writeAddresses(gloox::Tag* parent, const AddressMap& addresses);

    std::string m_operatorJid;
    AddressMap m_tos;
    std::map<std::string, std::string> m_params;
    AddressMap m_mute;
    AddressMap m_memberList;
    int m_strategy = 0;
    int m_code = 0;
};
