// Decisions of the avatar chooser ("选择头像"): the default avatars' tile images, a local picture
// fitted into the picture area, the square cut taken from it, and what a confirm sends. UI-free.
#pragma once

#include <string>

#include "Records/AvatarRecords.h"
#include "win/WinDef.h"

inline constexpr char kAvatarUploadFailed[] = "上传头像失败";
inline constexpr char kAvatarPictureFilter[] = "图片文件(*.bmp;*.png;*.jpg;*.jpeg)";
inline constexpr int kAvatarAreaWidth = 460;
inline constexpr int kAvatarAreaHeight = 290;
inline constexpr int kAvatarFirstCut = 100;  // the cut frame's side when a picture is shown

// The fore image of a default avatar's tile: its file when that is there, else the loading picture.
std::string DefaultAvatarTileImage(const std::string& localPath, bool fileExists);

// A picture of width × height scaled to fit the picture area and centred in the area's first
// place (home).
struct PictureFit {
    int width = 0;  // the area's fixed size: the picture's scaled size
    int height = 0;
    int topPadding = 0;  // when the height does not fill the area
    RECT picture{};      // where the picture lies: the cut frame's drag range
};
PictureFit FitPicture(int pictureWidth, int pictureHeight, const RECT& home);

// The cut frame (relative to the picture area, shown at areaWidth × areaHeight) as a rectangle of
// the picture's pixels, kept inside the picture; empty (width 0) when nothing of it is left.
struct CutRect {
    int x = 0, y = 0, width = 0, height = 0;
};
CutRect CutOnPicture(const RECT& frame, int areaWidth, int areaHeight, int pictureWidth, int pictureHeight);

// The cut frame's drag: a press in the middle moves it, one on an edge or a corner resizes it, kept
// square, with the opposite corner fixed; the frame stays inside range and at least kMinCut wide.
inline constexpr int kMinCut = 20;
enum class DragZone { Middle, Left, Top, Right, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };
DragZone DragZoneAt(const RECT& frame, POINT point);
RECT DragFrame(const RECT& start, DragZone zone, int dx, int dy, const RECT& range);

// What a confirm does. kind: an AvatarKeeper (User: the own account); cut: a cut picture is confirmed (else a
// default avatar, chosen: its address, "" when none was chosen); page: the page shown.
enum class AvatarConfirm {
    Nothing,     // nothing chosen: nothing is sent
    RoomAvatar,  // the room's avatar becomes the chosen address
    OwnAvatar,   // the own avatar becomes the chosen address
    Upload,      // the cut picture is saved and uploaded, then applied
};
AvatarConfirm DecideAvatarConfirm(int kind, bool cut, const std::string& chosen, int page);
