#include "kernova/KernovaModule.h"

#include "kernova/DocDemoGetters.h"
#include "kernova/Kernova.h"
#include "kernova/MediaGetters.h"
#include "kernova/MeetingGetters.h"

const stKernovaModule* KernovaModule() {
    static const stKernovaModule module{&getUniversalPlatform, &getMeetingManager,   &getMeetingRecordManager,
                                        &getMemberManager,     &getVideoCallManager, &getVideoManager,
                                        &getAudioManager,      &getLiveManager,      &getScreenShareManager,
                                        &getMediaManager,      &getDocDemoManager,   &getTransparentManager};
    return &module;
}
