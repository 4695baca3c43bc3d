// The share-option window's decisions: its label, its buttons, the stop dialog's clicks and what
// each message from the projection manager does to the window.
#pragma once

#include <optional>
#include <string>

// "已连接：<id>", "已连接：<name>（<id>）", or "已连接：<name>" for a box without an id.
std::string ConnectedBoxLabel(const std::string& dispName, const std::string& boxId);

enum class ShareKind { WholeScreen, Region, Program };

// The start of a share: speed unless picture priority is chosen; a whole screen or a region starts
// at once, a program only once it is chosen.
struct ShareStart {
    bool speed = true;
    bool showRegionFrame = false;
    bool showProgramChooser = false;
    bool startNow = false;
};
ShareStart PlanShareStart(ShareKind kind, bool picturePriority);

struct ShareButtons {
    bool startVisible = true;
    bool stopVisible = false;
    bool optionsEnabled = true;
};
ShareButtons ShareButtonsFor(bool idle);

// The stop confirmation's click handler: 2 for "cancelBtn", 1 for "confirmBtn", -1 for the rest.
int ConfirmStopClick(const std::string& control);
// The close code of a confirmation dialog for a click: the handler's result when it is not -1,
// else 2 for "closebtn"; -1 leaves the click to the base window.
int DialogCloseCode(int handlerResult, const std::string& control);

// A share error from the box (codes of the share-failed and error messages).
std::string ShareErrorText(int code);

// ProgramExited: a tick found the shared program's process gone.
enum class ShareEvent { Started, Stopped, BoxStopped, Failed, Disconnected, ProgramExited };
enum class ProgramTimer { Keep, Restart, Stop };

// What the share-option window does for a message from the projection manager.
struct ShareReaction {
    bool stopShare = false;
    bool minimise = false;
    bool closeRegionFrame = false;
    bool showWindow = false;
    std::optional<bool> idle;  // new state of the buttons
    ProgramTimer timer = ProgramTimer::Keep;
    bool tickNow = false;
    bool closeBorders = false;
    bool closeChooser = false;
    std::optional<std::string> message;  // told the user, this window as parent
    bool closeWindow = false;
    bool showSearch = false;
};
ShareReaction ShareReactionFor(ShareEvent event, bool programSelected, int code = 0);

inline constexpr const char* kProgramExitedText = "您所共享的程序已退出";
inline constexpr const char* kChooseProgramText = "请先选择您要共享的程序";
inline constexpr const char* kProgramWindowClosedText = "窗口已关闭，请重新选择";
