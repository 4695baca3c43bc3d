// libkernova.so as a module loaded on first use: its one C entry point (kKernovaModuleEntry) hands
// out the table of the getters a host needs, so the host links only the headers. The objects the
// getters return are those of Kernova.h, MeetingGetters.h, MediaGetters.h and DocDemoGetters.h.
#pragma once

#include "kernova/KernovaApi.h"

class IAudioManager;
class IDocDemoManager;
class ILiveManager;
class IMediaManager;
class IMeetingManager;
class IMeetingRecordManager;
class IMemberManager;
class IScreenShareManager;
class ITransparentManager;
class IUniversalPlatform;
class IVideoCallManager;
class IVideoManager;

struct stKernovaModule {
    IUniversalPlatform& (*platform)();
    IMeetingManager& (*meeting)();
    IMeetingRecordManager& (*meetingRecord)();
    IMemberManager& (*member)();
    IVideoCallManager& (*videoCall)();
    IVideoManager& (*video)();
    IAudioManager& (*audio)();
    ILiveManager& (*live)();
    IScreenShareManager& (*screenShare)();
    IMediaManager& (*media)();
    IDocDemoManager& (*docDemo)();
    ITransparentManager& (*transparent)();
};

inline constexpr const char* kKernovaModule = "libkernova.so";
inline constexpr const char* kKernovaModuleEntry = "KernovaModule";

// The table, the same for the process's life.
extern "C" KERNOVA_API const stKernovaModule* KernovaModule();
