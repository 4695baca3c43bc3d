/*
 * Holds a moment's text and attachments to the composer's limits; each check returns the message
 * to show, or none when the input passes.
 */
#include "MomentsLogic/MomentComposer.h"

#include <algorithm>

#include "Services/OrgService.h"
#include "win/Text.h"

// A character above U+FFFF counts as two units.
int Utf16Length(const std::string& text) { return static_cast<int>(Utf8ToUtf16(text).size()); }

std::optional<std::string> TextLengthError(const std::string& text) {
    if (Utf16Length(text) > kMaxMomentText)
        return std::string("输入字符长度应小于500");
    return std::nullopt;
}

std::optional<std::string> PictureChoiceError(int chosen, int inStrip) {
    if (chosen > kMaxMomentPictures)
        return std::string("最多可选择9张图片");
    // With 5 in the strip, choosing 5 passes the first check but fails here: 10 > 9.
    if (inStrip + chosen > kMaxMomentPictures)
        return std::string("最多可发布9张图片");
    return std::nullopt;
}

std::optional<std::string> FileChoiceError(int chosen, int listed) {
    if (listed + chosen > kMaxMomentFiles)
        return std::string("最多可发布5个文件");
    return std::nullopt;
}

int PictureStripHeight(int cells) {
    if (cells <= 0)
        return 0;
    // Four cells fill a row, and each further row adds 82.
    if (cells <= 4)
        return 72;
    if (cells <= 8)
        return 154;
    return 236;
}

bool HasPublishContent(const std::string& text, int pictures, int files) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // The placeholder can arrive as the text, so an exact match counts as nothing typed.
    const bool typed = first != std::string::npos && text != kComposerPlaceholder;
    return typed || pictures > 0 || files > 0;
}
