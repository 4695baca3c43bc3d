// Face codes in text: "[name]" (a face by name), and with codes on /s["id"] (a face by id) and
// /c["path"] (a picture file or "http://" address).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "FaceLogic/FaceList.h"

struct FaceTextPiece {
    enum Kind { kText, kFaceByName, kFaceById, kPicture };
    Kind kind = kText;
    std::string text;  // the run (kText) or the path (kPicture), UTF-8
    std::shared_ptr<CFaceInfo> face;
};

// Splits text into runs and objects in order. Codes that name no listed face stay text.
std::vector<FaceTextPiece> SplitFaceText(const std::string& text, bool codes, const CFaceList& faces);

// The slash codes of a face and a picture.
std::string FaceIdCode(int id);
std::string PicturePathCode(const std::string& path);
