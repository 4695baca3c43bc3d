// libkernova.so's entry points of the meeting and member managers.
#include "MeetingManager.h"
#include "MeetingRecordManager.h"
#include "MemberInviteManager.h"
#include "MemberManager.h"
#include "MemberStatusManager.h"
#include "VideoCallManager.h"
#include "kernova/MeetingGetters.h"

KERNOVA_API IMeetingManager& getMeetingManager() { return MeetingManager::instance(); }
KERNOVA_API IMeetingRecordManager& getMeetingRecordManager() { return MeetingRecordManager::instance(); }
KERNOVA_API IMemberManager& getMemberManager() { return MemberManager::instance(); }
KERNOVA_API IMemberStatusManager& getMemberStatusManager() { return MemberStatusManager::instance(); }
KERNOVA_API IMemberInviteManager& getMemberInviteManager() { return MemberInviteManager::instance(); }
KERNOVA_API IVideoCallManager& getVideoCallManager() { return VideoCallManager::instance(); }
