// The bodies of the content types other than 1 and 15.
#pragma once

#include <cstdint>
#include <string>

#include "Bodies/Body.h"

// Type 2.
class CVoiceBody : public CBody {
public:
    std::string voiceFileUrl;
    int duration = 0;

    // With no plain text of its own a voice message has an empty search key; the preview is a
    // fixed label.
    std::string GetPreviewText() const override { return "[语音]"; }
    int GetType() const override { return 2; }
};

// Type 3, also for the peer-to-peer offers of content type 64.
class CFileBody : public CBody {
public:
    std::string fileUrl;
    std::string fileName;
    // 64 bits, so sizes of 2 GB and more fit.
    int64_t fileSize = 0;

    // The name serves as the search key, although the preview doesn't show it.
    std::string GetPlainText() const override { return fileName; }
    std::string GetPreviewText() const override { return "[文件]"; }
    // Also 3 for a body made for content type 64, so the type can't tell an offer from a file.
    int GetType() const override { return 3; }
};

// Type 4.
class CSmsBody : public CBody {
public:
    std::string content;

    std::string GetPlainText() const override { return content; }
    std::string GetPreviewText() const override;
    int GetType() const override { return 4; }
};

// Type 5: a shared link or a room recommendation.
class CRichTextBody : public CBody {
public:
    // A roomJid that isn't empty makes this a room recommendation; head, when set, goes before
    // title in the preview.
    std::string title, abstract, iconUrl, url, fromUrl, from, roomJid, serviceName, head, paragraph, foot;

    // Joined without a separator, so a search can match across the border of the two texts.
    std::string GetPlainText() const override { return title + abstract; }
    std::string GetPreviewText() const override;
    int GetType() const override { return 5; }
};

// Type 6.
class CAnnouncementBody : public CBody {
public:
    std::string content;

    std::string GetPlainText() const override { return content; }
    std::string GetPreviewText() const override { return content; }
    int GetType() const override { return 6; }
};

// Type 16.
class CFeedbackBody : public CBody {
public:
    std::string content;

    std::string GetPlainText() const override { return content; }
    std::string GetPreviewText() const override { return content; }
    int GetType() const override { return 16; }
};

// Type 17.
class CFeedbackReplyBody : public CBody {
public:
    std::string feedback;
    std::string response;

    // Both texts can be searched, while the preview shows the response alone.
    std::string GetPlainText() const override { return feedback + response; }
    std::string GetPreviewText() const override { return response; }
    int GetType() const override { return 17; }
};
