// Three stored settings of a video wall behind getVideoWallManager; nothing reads them back and the
// other operations do nothing. The wall itself is the video manager's.
#pragma once

#include "kernova/IVideoWallManager.h"

class VideoWallManager : public IVideoWallManager {
public:
    static VideoWallManager& instance();

    void setVideoWall(int first, int second, int third) override;
    void startVideoWall() override {}
    void setWallLayout(int) override {}
    void setWallScreen(int) override {}
    void stopVideoWall() override {}
    void resetVideoWall() override {}

    int value(int index) const { return m_values[index]; }

private:
    VideoWallManager() = default;

    int m_values[3] = {0, 0, 0};
};
