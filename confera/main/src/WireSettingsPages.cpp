#include "WireSettingsPages.h"

#include "confera_audio/AudioEndpoint.h"
#include "confera_services/CameraPreview.h"
#include "confera_services/PlaybackMute.h"
#include "confera_video_windows/KVideoUI.h"
#include "confera_windows/DevicePages.h"

namespace confera {

void wireSettingsPages() {
    registerDevicePages();
    CameraPreview::Hooks preview;
    preview.make = [](QWidget* parent) -> QWidget* { return new KVideoUI(parent); };
    preview.show = [](QWidget* widget, short termId, short cameraId) {
        if (auto* video = qobject_cast<KVideoUI*>(widget))
            video->setUsrVideo(Plenova::UsrCamID{termId, cameraId}, 0);
    };
    CameraPreview::install(std::move(preview));
    PlaybackMute::install([](bool mute, const QString& deviceName) { setSpeakerMute(mute, deviceName); });
}

}  // namespace confera
