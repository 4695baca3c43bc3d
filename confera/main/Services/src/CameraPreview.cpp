/*
 * Forwards camera preview calls to a set of hooks installed at run time. While the matching hook
 * is empty, make gives null and show does nothing; installed looks at the make hook alone.
 */
#include "confera_services/CameraPreview.h"

namespace {

CameraPreview::Hooks& cameraPreviewHooks() {
    static CameraPreview::Hooks hooks;
    return hooks;
}

}  // namespace

void CameraPreview::install(Hooks hooks) { cameraPreviewHooks() = std::move(hooks); }

bool CameraPreview::installed() { return bool(cameraPreviewHooks().make); }

QWidget* CameraPreview::make(QWidget* parent) {
    const Hooks& hooks = cameraPreviewHooks();
    return hooks.make ? hooks.make(parent) : nullptr;
}

void CameraPreview::show(QWidget* preview, short termId, short cameraId) {
    const Hooks& hooks = cameraPreviewHooks();
    if (preview && hooks.show)
        hooks.show(preview, termId, cameraId);
}
