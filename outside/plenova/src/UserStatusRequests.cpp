// The member manager's system-status requests.
#include <QDateTime>

#include "plenova/CMemberMgr.h"
#include "plenova/PlenovaControl.h"

namespace {

// What a member's machine reports when no record was given: a plain computer with one fresh probe.
Plenova::StringStringMap SimulatedUserStatus(short termId, int valueTime) {
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // The reported time is one above the requested one, so 41 gives "42". The other variations
    // follow termId: 7 is WIRED with a delay of 12 + 7 = 19, and 24 is WIFI with 12 + 4 = 16.
    return {{"valueTime", std::to_string(valueTime + 1)},
            {"sysInfo", "Linux x86_64 (stand-in)"},
            {"networkType", termId % 2 ? "WIRED" : "WIFI"},
            {"connectionType", "1"},
            {"accessid", "1"},
            {"networkScore", "9"},
            {"delayInfo",
             "[{\"time\":" + std::to_string(now) + ",\"delay\":" + std::to_string(12 + termId % 20) + "}]"},
            {"cpuMHzSpeed", "2394"},
            {"cpuNuclear", "4"},
            {"sysCpuUsage", "12"},
            {"appCpuUsage", "3"},
            {"cpuTemperature", ""},
            {"usagePhys", "48"},
            {"totalMemory", "8192"},
            {"availMemory", "4260"}};
}

}  // namespace

void CMemberMgr::getUserStatus(short termId, int valueTime) {
    PlenovaRecord("CMemberMgr", "getUserStatus", QStringLiteral("%1,%2").arg(termId).arg(valueTime));
    // Membership is checked first, so a status stored for someone who is not in the meeting is not
    // reported.
    if (!m_members.contains(termId)) {
        PlenovaPost([this, termId] { emit s_getUserStatusFailed(termId); });
        return;
    }
    // A stored status is returned exactly as it was set, and valueTime then has no influence.
    auto it = m_userStatus.constFind(termId);
    Plenova::StringStringMap status =
        it == m_userStatus.cend() ? SimulatedUserStatus(termId, valueTime) : *it;
    // The lambda holds its own copy, so a later setUserStatus does not alter a reply already
    // posted.
    PlenovaPost([this, status] { emit s_getUserStatusRsp(status); });
}

// Replaces an earlier status without checking membership, so it can be set before the member
// enters.
void CMemberMgr::setUserStatus(short termId, const Plenova::StringStringMap& status) {
    m_userStatus.insert(termId, status);
}
