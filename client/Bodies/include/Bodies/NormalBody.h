// Content type 1: text, pictures and mentions in sections.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Bodies/Body.h"
#include "Records/MessageKinds.h"

// What a section of a message holds.
namespace SectionKind {
constexpr int Text = 0;
constexpr int Picture = 1;  // an address or a local path
constexpr int Mention = 2;  // a JID, "all@z" for everybody
}  // namespace SectionKind

struct stSection {
    int kind = SectionKind::Text;
    std::string text;
    std::string fileName;
};

class CNormalBody : public CBody {
public:
    static constexpr char kMentionAll[] = "all@z";

    std::vector<std::shared_ptr<stSection>> sections;
    std::string serviceName;
    bool hasPicture = false;
    bool hasMention = false;

    bool HasImage() const;
    bool HasMention() const;

    std::string GetPlainText() const override;
    std::string GetPreviewText() const override;
    int GetType() const override { return 1; }
    // The preview with the names of mentioned members as names gives them.
    std::string GetPreviewText(const std::function<std::string(const std::string& userId)>& names) const;

    // The name a preview shows for a mentioned member (the user part of its JID). Whoever keeps
    // the names sets it once, before any preview is made; unset, a mention shows no name.
    using MentionNameLookup = std::function<std::string(const std::string& userId)>;
    static void SetMentionNameLookup(MentionNameLookup lookup);
};

// A message composed in the input box.
struct stMsgToSend : CNormalBody {
    ConversationKind msgType = ConversationKind::Chat;
    std::string msgId;
};
