// "query-status": the presence of accounts and the meetings each takes part in.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Packets/StanzaMeeting.h"
#include "kernova_records/MeetingRecords.h"

// Holds the accounts to ask about or the decoded answer, depending on the constructor. Look an
// account up in statuses() by its jid and be ready for it to be missing, since the map holds just
// what the reply listed.
class StanzaQueryStatus : public StanzaMeeting {
public:
    struct MemberStatus {
        std::string jid;
        int pStatus = 0;
        std::vector<CVT::MeetingRecord> records;
    };

    explicit StanzaQueryStatus(const std::vector<std::string>& jids);
    explicit StanzaQueryStatus(const gloox::Tag* tag);
    ~StanzaQueryStatus() override;

    gloox::Tag* tag() const override;
    gloox::StanzaExtension* clone() const override;

    const std::vector<std::string>& jids() const { return m_jids; }
    const std::map<std::string, MemberStatus>& statuses() const { return m_statuses; }

private:
    std::vector<std::string> m_jids;
    // The key repeats the jid inside the value.
    std::map<std::string, MemberStatus> m_statuses;
};
