/*
 * Decides what the share-option window shows and does, as plain values that the window has to
 * carry out. A start goes through PlanShareStart, and later messages go through ShareReactionFor,
 * which builds the three ways a share can end from outside on ShareStoppedReaction. No state is
 * kept, so the caller passes in whether a program is selected.
 */
#include "ProjectWndLogic/ShareOptions.h"

std::string ConnectedBoxLabel(const std::string& dispName, const std::string& boxId) {
    if (dispName.empty())
        return "已连接：" + boxId;
    if (boxId.empty())
        return "已连接：" + dispName;
    return "已连接：" + dispName + "（" + boxId + "）";
}

ShareStart PlanShareStart(ShareKind kind, bool picturePriority) {
    ShareStart start;
    start.speed = !picturePriority;
    start.showRegionFrame = kind == ShareKind::Region;
    start.showProgramChooser = kind == ShareKind::Program;
    start.startNow = kind != ShareKind::Program;
    return start;
}

// Filled by position, so the order must match the fields of ShareButtons: idle gives start shown,
// stop hidden, options enabled.
ShareButtons ShareButtonsFor(bool idle) { return ShareButtons{idle, !idle, idle}; }

int ConfirmStopClick(const std::string& control) {
    if (control == "cancelBtn")
        return 2;
    if (control == "confirmBtn")
        return 1;
    return -1;
}

// Only -1 counts as not handled. With ConfirmStopClick as handler, "closebtn" gives -1 there and 2
// here, the same code as "cancelBtn".
int DialogCloseCode(int handlerResult, const std::string& control) {
    if (handlerResult != -1)
        return handlerResult;
    return control == "closebtn" ? 2 : -1;
}

std::string ShareErrorText(int code) {
    if (code == 5)
        return "屏幕共享功能不能使用";
    if (code == 11)
        return "屏幕共享失败，请稍后再试！";
    return "屏幕共享出现错误(" + std::to_string(code) + ")，请稍后再试！";
}

namespace {

// Leaves stopShare false. Without a selected program the timer stays at Keep and the borders are
// not touched.
ShareReaction ShareStoppedReaction(bool programSelected) {
    ShareReaction r;
    r.closeRegionFrame = true;
    r.showWindow = true;
    r.idle = true;
    if (programSelected) {
        r.timer = ProgramTimer::Stop;
        r.closeBorders = true;
    }
    return r;
}

}  // namespace

ShareReaction ShareReactionFor(ShareEvent event, bool programSelected, int code) {
    switch (event) {
    case ShareEvent::Started: {
        ShareReaction r;
        r.minimise = true;
        r.idle = false;
        if (programSelected) {
            r.timer = ProgramTimer::Restart;
            r.tickNow = true;
        }
        return r;
    }
    case ShareEvent::Stopped: return ShareStoppedReaction(programSelected);
    case ShareEvent::BoxStopped: {
        ShareReaction r = ShareStoppedReaction(programSelected);
        r.message = "盒子已停止共享";
        return r;
    }
    // idle stays unset, so a failure only shows its message and leaves the buttons and the window
    // as they are.
    case ShareEvent::Failed: {
        ShareReaction r;
        r.message = ShareErrorText(code);
        return r;
    }
    case ShareEvent::Disconnected: {
        ShareReaction r = ShareStoppedReaction(programSelected);
        r.closeChooser = true;
        r.message = "连接已断开";
        r.closeWindow = true;
        r.showSearch = true;
        return r;
    }
    // The one event that asks for stopShare. It ignores programSelected and stops the timer and
    // closes the borders in either case.
    case ShareEvent::ProgramExited: {
        ShareReaction r;
        r.stopShare = true;
        r.showWindow = true;
        r.idle = true;
        r.timer = ProgramTimer::Stop;
        r.closeBorders = true;
        r.message = kProgramExitedText;
        return r;
    }
    }
    // Reached only by a value outside the enum. With no default case, compilers can warn when a
    // new event is not handled.
    return {};
}
