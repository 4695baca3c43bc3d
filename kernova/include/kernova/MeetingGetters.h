// libkernova.so's entry points of the meeting and member managers: process-wide objects made on
// first use, never freed by the caller.
#pragma once

#include "kernova/IMeetingManager.h"
#include "kernova/IMeetingRecordManager.h"
#include "kernova/IMemberInviteManager.h"
#include "kernova/IMemberManager.h"
#include "kernova/IMemberStatusManager.h"
#include "kernova/IVideoCallManager.h"
#include "kernova/KernovaApi.h"

KERNOVA_API IMeetingManager& getMeetingManager();
KERNOVA_API IMeetingRecordManager& getMeetingRecordManager();
KERNOVA_API IMemberManager& getMemberManager();
KERNOVA_API IMemberStatusManager& getMemberStatusManager();
KERNOVA_API IMemberInviteManager& getMemberInviteManager();
KERNOVA_API IVideoCallManager& getVideoCallManager();
