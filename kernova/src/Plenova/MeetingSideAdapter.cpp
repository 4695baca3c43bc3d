/*
 * Answers the media code's questions about members and the meeting by passing them to the member
 * manager, the meeting manager and the SDK's member interface. The object registers itself during
 * static initialization, and most answers are one forwarded call. The two checks on a terminal
 * first fetch the SDK's member data and then ask the member converter whether that member is
 * accepted.
 */
#include "Plenova/MeetingSideAdapter.h"

#include "kernova_data/KernovaLog.h"
#include "MeetingManager.h"
#include "MemberManager.h"
#include "Plenova/ConvertMemberCallback.h"
#include "bridgeon/Bridgeon.h"

namespace {
// Installed when the library loads, before any manager asks; a test may install its own.
const bool g_installed = (kernova::media::setMeetingSide(&MeetingSideAdapter::instance()), true);
}  // namespace

MeetingSideAdapter& MeetingSideAdapter::instance() {
    // Built on first use, so the initializer above can already take its address while the library
    // loads.
    static MeetingSideAdapter side;
    return side;
}

short MeetingSideAdapter::terminalOf(const std::string& idMember) {
    return MemberManager::instance().getTerminalID(idMember);
}

std::string MeetingSideAdapter::memberOf(short idTerminal) {
    return MemberManager::instance().getMemberID(idTerminal);
}

bool MeetingSideAdapter::isHost() { return MemberManager::instance().isHost(); }

bool MeetingSideAdapter::isAtMeeting() { return MeetingManager::instance().isAtMeeting(); }

bool MeetingSideAdapter::isAccepted(short idTerminal) {
    Bridgeon::MemberLocalData data;
    // The order matters: data is filled by getMemberInfo, so the converter is asked only after
    // that call has succeeded.
    return getMemberInterface().getMemberInfo(idTerminal, data) &&
           ConvertMemberCallback::instance().isAccepted(data.member);
}

void MeetingSideAdapter::setDemonstrating(bool on) { MeetingManager::instance().setDemonstrating(on); }

std::string MeetingSideAdapter::meetingId() { return MeetingManager::instance().getMeetingID(); }

bool MeetingSideAdapter::memberRecord(short idTerminal, CVT::MeetingMember& member) {
    Bridgeon::MemberLocalData data;
    // The steps run from the SDK's data to the core's record, and the first one that fails ends
    // the call with false. The caller's member is handed on only in the last step, so the first
    // two failures leave it untouched.
    if (!getMemberInterface().getMemberInfo(idTerminal, data)) {
        KLOG(2, "idTerminal = " << idTerminal << ",can not get member info");
        return false;
    }
    if (!ConvertMemberCallback::instance().isAccepted(data.member)) {
        KLOG(2, "member(" << idTerminal << ")"
                          << " is invalid");
        return false;
    }
    const std::string id = MemberManager::instance().getMemberID(idTerminal);
    if (!MemberManager::instance().getMember(id, member)) {
        KLOG(2, "member(" << id << ") is not find");
        return false;
    }
    return true;
}
