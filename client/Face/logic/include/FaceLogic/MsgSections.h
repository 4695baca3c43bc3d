// The sections of a message body read from the chat input: text runs (faces as "[name]"),
// pictures and mentions.
#pragma once

#include <string>
#include <vector>

#include "FaceLogic/FaceList.h"
#include "Bodies/NormalBody.h"

// What stands in the input, in order: runs of text between objects and the objects.
struct InputItem {
    enum Kind { kText, kPicture, kFace, kMention, kOther };
    Kind kind = kText;
    std::string text;  // the run, the picture's path or the mention's profile id (UTF-8)
    int faceId = -1;
};

constexpr char kServiceDomain[] = "z";

// Appends the sections of items to msg. hasObjects false: the input held no object (its whole
// text goes in one section, even empty).
void AppendInputSections(const std::vector<InputItem>& items, bool hasObjects, const CFaceList& faces,
                         stMsgToSend& msg);
