// A row of the cache of downloaded files: which remote file lies in which local copy.
#pragma once

#include <cstdint>
#include <string>

struct CacheFile {
    std::string remotePath;
    std::string localPath;
    std::string fileName;
    int64_t updateTime = 0;
    int fromType = 0;  // 0 a document fetched from its address, 1 a page image
};
