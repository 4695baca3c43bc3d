// A program of the host side: it sees only what the exported library carries, so every public
// header has to compile with that alone.
#include "kernova/CVTSetting.h"
#include "kernova/DocDemoGetters.h"
#include "kernova/IAudioListener.h"
#include "kernova/IAudioManager.h"
#include "kernova/IClient.h"
#include "kernova/ICommandListener.h"
#include "kernova/ICommandManager.h"
#include "kernova/IFileConvertListener.h"
#include "kernova/IFileConvertManager.h"
#include "kernova/IFileTransferManager.h"
#include "kernova/ILiveListener.h"
#include "kernova/ILiveManager.h"
#include "kernova/IMediaListener.h"
#include "kernova/IMediaManager.h"
#include "kernova/IMeetingListener.h"
#include "kernova/IMeetingManager.h"
#include "kernova/IMeetingRecordManager.h"
#include "kernova/IMemberInviteManager.h"
#include "kernova/IMemberManager.h"
#include "kernova/IMemberStatusManager.h"
#include "kernova/IPagelensManager.h"
#include "kernova/IScreenShareListener.h"
#include "kernova/IScreenShareManager.h"
#include "kernova/ITransparentListener.h"
#include "kernova/ITransparentManager.h"
#include "kernova/IUniversalPlatform.h"
#include "kernova/IVideoCallManager.h"
#include "kernova/IVideoListener.h"
#include "kernova/IVideoManager.h"
#include "kernova/IVideoWallManager.h"
#include "kernova/IWhiteBoardListener.h"
#include "kernova/IWhiteBoardManager.h"
#include "kernova/IWhiteDataManager.h"
#include "kernova/Kernova.h"
#include "kernova/KernovaApi.h"
#include "kernova/MediaGetters.h"
#include "kernova/MediaRecords.h"
#include "kernova/MeetingGetters.h"
#include "kernova/MeetingRecords.h"
#include "kernova/OnResult.h"
#include "kernova/ScreenShareRecords.h"

int main() {
    // Taken, not called: the entry points resolve from the library alone.
    using Entry = void (*)();
    volatile Entry entries[] = {reinterpret_cast<Entry>(&getUniversalPlatform),
                                reinterpret_cast<Entry>(&getMeetingManager),
                                reinterpret_cast<Entry>(&getWhiteDataManager),
                                reinterpret_cast<Entry>(&getPagelensManager)};
    return entries[0] == nullptr ? 1 : 0;
}
