#include "confera_windows/DevicePages.h"

#include "confera_windows/systemSettingDlg.h"
#include "confera_windows/tabCamera.h"
#include "confera_windows/tabMic.h"

void registerDevicePages() {
    systemSettingDlg::setPageMaker(systemSettingDlg::CameraPage, [](systemSettingDlg* dialog) -> tabBase* {
        return new tabCamera(dialog);
    });
    systemSettingDlg::setPageMaker(systemSettingDlg::AudioPage,
                                   [](systemSettingDlg* dialog) -> tabBase* { return new tabMic(dialog); });
}
