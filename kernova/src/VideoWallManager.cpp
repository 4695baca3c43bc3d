#include "VideoWallManager.h"

VideoWallManager& VideoWallManager::instance() {
    static VideoWallManager manager;
    return manager;
}

void VideoWallManager::setVideoWall(int first, int second, int third) {
    m_values[0] = first;
    m_values[1] = second;
    m_values[2] = third;
}
