// The face list: the grid attributes and the faces of "Face/FaceConfig.xml", loaded once by the
// main window and read on the UI thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "FaceLogic/FaceInfo.h"

class CFaceList {
public:
    int itemWidth = 0;
    int itemHeight = 0;
    int zoomWidth = 0;
    int zoomHeight = 0;
    int row = 0;
    int col = 0;
    std::vector<std::shared_ptr<CFaceInfo>> faces;

    // Clears the list, then reads path (relative to folder, which ends with "/"; empty: the
    // program folder). False when the file is missing, empty or no XML; the list stays empty.
    bool LoadFaceList(const std::string& path, const std::string& folder = {});
    void Reset();

    std::shared_ptr<CFaceInfo> FindFaceInfoById(int id) const;
    // Exact, case-sensitive.
    std::shared_ptr<CFaceInfo> FindFaceInfoByName(const std::string& name) const;
};

// The process's face list.
extern CFaceList g_faceList;
