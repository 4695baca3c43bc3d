#include "ui_controls/HelpInfoType.h"

namespace UICTL_HIDDEN ui_controls {

namespace {

// type, auto pop, do-not-show-again box, per-meeting limit, total limit, state-file key
const HelpInfoRow kRows[] = {
    {0, 1, 0, kNoHelpLimit, kNoHelpLimit, "NULLType"},
    {1, 1, 0, kNoHelpLimit, kNoHelpLimit, "CpyLink"},
    {2, 1, 0, kNoHelpLimit, kNoHelpLimit, "Mic"},
    {3, 0, 0, kNoHelpLimit, kNoHelpLimit, "Video"},
    {4, 0, 0, kNoHelpLimit, kNoHelpLimit, "SetMainVideo"},
    {5, 0, 0, kNoHelpLimit, kNoHelpLimit, "Invite"},
    {6, 0, 0, kNoHelpLimit, kNoHelpLimit, "SetVoiceMode"},
    {7, 1, 0, kNoHelpLimit, kNoHelpLimit, "SetSync"},
    {8, 0, 0, kNoHelpLimit, kNoHelpLimit, "CheckSync"},
    {9, 0, 0, kNoHelpLimit, kNoHelpLimit, "TellUsrFoceSync"},
    {10, 0, 0, kNoHelpLimit, kNoHelpLimit, "SyncModeChnaged"},
    {11, 0, 0, kNoHelpLimit, 1, "TellUsrSyncWith"},
    {12, 0, 0, 1, kNoHelpLimit, "SuggestUsePhone"},
    {13, 0, 0, kNoHelpLimit, kNoHelpLimit, "PromptOpenMic"},
    {14, 0, 0, kNoHelpLimit, kNoHelpLimit, "PromptMicOpening"},
    {15, 0, 0, kNoHelpLimit, kNoHelpLimit, "PromptPressF2"},
    {16, 0, 0, 1, kNoHelpLimit, "VoiceDevcErr"},
    {17, 0, 0, kNoHelpLimit, kNoHelpLimit, "MicOpened"},
    {18, 0, 0, kNoHelpLimit, kNoHelpLimit, "MicClosed"},
    {19, 0, 0, kNoHelpLimit, kNoHelpLimit, "CameraClosed"},
    {20, 0, 0, kNoHelpLimit, 1, "WBAspectRatio"},
    {21, 0, 0, kNoHelpLimit, 1, "ScrnFullShow"},
    {22, 0, 0, kNoHelpLimit, 1, "UploadShortcuts"},
    {23, 0, 0, 3, kNoHelpLimit, "askForOpenMic"},
    {24, 0, 0, kNoHelpLimit, 1, "openMicReject"},
    {25, 0, 0, kNoHelpLimit, kNoHelpLimit, "getScrnCtrl"},
    {26, 0, 0, kNoHelpLimit, kNoHelpLimit, "loseScrnCtrl"},
    {27, 0, 0, kNoHelpLimit, kNoHelpLimit, "actorChanged"},
    {28, 0, 0, kNoHelpLimit, 1, "PrivateChat"},
    {29, 0, 0, 1, 3, "GetCursorPos"},
    {30, 0, 0, 1, kNoHelpLimit, "FrameErase"},
    {31, 0, 0, kNoHelpLimit, kNoHelpLimit, "ReqVideo"},
    {32, 0, 0, kNoHelpLimit, kNoHelpLimit, "sharingSCRN"},
    {33, 0, 0, kNoHelpLimit, 1, "recordNotice"},
    {34, 0, 0, kNoHelpLimit, kNoHelpLimit, "MicPrompt"},
    {35, 0, 0, kNoHelpLimit, kNoHelpLimit, "NOTEBOOKSUG"},
    {36, 0, 2, kNoHelpLimit, kNoHelpLimit, "sugtousepstn"},
    {37, 0, 0, kNoHelpLimit, kNoHelpLimit, "wifiNetSug"},
    {38, 0, 0, kNoHelpLimit, kNoHelpLimit, "exprCallSug"},
    {39, 0, 0, 1, 3, "InviteSug"},
    {40, 0, 0, 1, 2, "TypeSetting"},
    {41, 0, 0, 1, 3, "FullscreenButton"},
    {42, 0, 0, 1, 3, "FullscreenButton"},
    {43, 0, 0, kNoHelpLimit, kNoHelpLimit, "bgMusicSetting"},
    {44, 0, 0, 2, kNoHelpLimit, "LessMicOpenSug"},
    {45, 0, 0, 2, kNoHelpLimit, "CloseMainVideoSug"},
    {46, 0, 0, kNoHelpLimit, kNoHelpLimit, "LoudSpeakerWar"},
    {47, 1, 0, 1, 10, "SwitchSystemStyle"},
    {48, 0, 1, kNoHelpLimit, kNoHelpLimit, "knockDoor"},
    {49, 0, 1, kNoHelpLimit, kNoHelpLimit, "SeatLess"},
    {50, 0, 1, kNoHelpLimit, kNoHelpLimit, "BalanceLess"},
    {51, 0, 1, kNoHelpLimit, kNoHelpLimit, "nomoneyForPhone"},
    {52, 0, 0, 2, kNoHelpLimit, "closeEnterTone"},
    {53, 0, 0, 1, 1, "callStsrtSug"},
    {54, 0, 0, 1, 1, "invitemembersug"},
    {55, 0, 0, 1, 2, "callinsug"},
    {56, 0, 1, kNoHelpLimit, kNoHelpLimit, "recordDownload"},
    {57, 0, 0, 1, kNoHelpLimit, "closePromptTone"},
};

}  // namespace

const HelpInfoRow* helpInfoTable() { return kRows; }

int helpInfoTableSize() { return int(sizeof kRows / sizeof kRows[0]); }

}  // namespace ui_controls
