// Three settings of a video wall; the wall itself is kept and sent by the video manager.
#pragma once

class IVideoWallManager {
public:
    virtual void setVideoWall(int first, int second, int third) = 0;
    virtual void startVideoWall() = 0;
    virtual void setWallLayout(int layout) = 0;
    virtual void setWallScreen(int screen) = 0;
    virtual void stopVideoWall() = 0;
    virtual void resetVideoWall() = 0;

protected:
    ~IVideoWallManager() = default;
};
