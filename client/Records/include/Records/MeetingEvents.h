// The records of the meeting events the meeting-core listeners post to the meeting window and the
// main window (MSG_MEETING_EVENT to MSG_MEETING_LOGIN_STATE). The code or kind of an event always
// travels in lParam, the record in wParam.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kernova_records/MeetingRecords.h"

// MSG_MEETING_EVENT codes.
enum class MeetingEventCode : int {
    Closed = 1,          // meetingId, text (the core's second text), value the close kind
    Left = 2,            // the local user left (connection down); nothing else
    RecordsChanged = 5,  // records
    MembersChanged = 6,  // meetingId, members
    Replaced = 7,        // text the resource of the terminal that took over
    AutoEnd = 8,         // value the seconds left
    Removed = 9,         // text the core's removal text
    PhoneReplaced = 16,  // text the telephone number that took over
};

struct stMeetingEvent {
    std::string meetingId;
    std::string text;
    int value = 0;
    std::vector<CVT::MeetingMember> members;
    std::shared_ptr<std::vector<CVT::MeetingRecord>> records;  // shared with the core
};

// MSG_VIDEO_CALL_EVENT codes.
enum class VideoCallEventCode : int {
    Incoming = 1,  // every field
    Rejected = 4,  // meetingId and the sender in operatorJid
    Cancelled = 5,
};

// An incoming video call, or the meeting and sender of a reject or cancel.
struct stVideoCallInfo {
    std::string meetingId;
    std::string subject;
    std::string operatorJid;
    int context = 0;
};

// MSG_MEETING_VIDEO_EVENT kinds.
enum class VideoEventKind : int {
    MainVideoChanged = 1,    // camera (the old main camera), mainCamera
    VideoStatus = 2,         // memberId, oldStatus, newStatus, operatorId
    LayoutChanged = 3,       // value the layout number
    PollingChanged = 4,      // nothing
    VideoWallChanged = 5,    // cameras
    VideoData = 6,           // camera
    OpenVideoAsked = 7,      // nothing
    CameraCountChanged = 8,  // memberId
    DefaultCamera = 9,       // memberId, value the camera number
    DeviceOpened = 16,       // memberId the device id, value 1 on success, else 0
};

struct stVideoEvent {
    CVT::UserCameraID camera;
    CVT::UserCameraID mainCamera;
    std::string memberId;
    std::string operatorId;
    int oldStatus = 0;
    int newStatus = 0;
    int value = 0;
    CVT::UserCameraIDList cameras;
};

// MSG_MEETING_RECORD_EVENT kinds.
enum class MeetingRecordEventKind : int { InfoChanged = 1 };

// MSG_MEETING_MEMBER_EVENT kinds.
enum class MeetingMemberEventKind : int { HostChanged = 4 };

// Where a chosen document is (MSG_DOCUMENT_CHOSEN's lParam).
namespace ChosenDocumentKind {
constexpr int Local = 0;
constexpr int Cloud = 1;
}  // namespace ChosenDocumentKind

// A document chosen for the meeting (MSG_DOCUMENT_CHOSEN).
struct stChosenDocument {
    std::string localPath;   // a local file
    std::string remotePath;  // a cloud file: its address and name
    std::string name;
};
