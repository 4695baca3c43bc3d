/*
 * Holds the one meeting side that the value conversions ask, and a fallback that answers 0, empty
 * or false while none is installed.
 */
#include <atomic>

#include "IMeetingSide.h"

namespace kernova::media {
namespace {

class NoMeetingSide : public IMeetingSide {
public:
    short terminalOf(const std::string&) override { return 0; }
    std::string memberOf(short) override { return std::string(); }
    bool isHost() override { return false; }
    bool isAtMeeting() override { return false; }
    bool isAccepted(short) override { return false; }
    void setDemonstrating(bool) override {}
    std::string meetingId() override { return std::string(); }
    bool memberRecord(short, CVT::MeetingMember&) override { return false; }
};

NoMeetingSide g_noSide;
std::atomic<IMeetingSide*> g_side{nullptr};

}  // namespace

IMeetingSide& meetingSide() {
    // Loaded once, so the null test and the returned reference use the same pointer even if
    // another thread changes the side in between.
    IMeetingSide* side = g_side.load();
    return side ? *side : g_noSide;
}

// Only the pointer is kept, so the object must outlive its use; null brings the fallback back.
void setMeetingSide(IMeetingSide* side) { g_side = side; }

}  // namespace kernova::media
