#include "FaceLogic/MsgSections.h"

#include <filesystem>

namespace {

std::shared_ptr<stSection> NewText() { return std::make_shared<stSection>(); }

}  // namespace

void AppendInputSections(const std::vector<InputItem>& items, bool hasObjects, const CFaceList& faces,
                         stMsgToSend& msg) {
    auto current = NewText();
    if (!hasObjects) {
        for (const InputItem& item : items)
            if (item.kind == InputItem::kText)
                current->text += item.text;
        msg.sections.push_back(current);
        return;
    }
    auto flushText = [&]() {
        if (current->kind == SectionKind::Text && !current->text.empty()) {
            msg.sections.push_back(current);
            current = NewText();
        }
    };
    for (size_t i = 0; i < items.size(); ++i) {
        const InputItem& item = items[i];
        switch (item.kind) {
        case InputItem::kText: current->text += item.text; break;
        case InputItem::kPicture: {
            if (current->kind == SectionKind::Text && !current->text.empty() && current->text.back() != '\n')
                current->text += '\n';
            flushText();
            auto picture = std::make_shared<stSection>();
            picture->kind = SectionKind::Picture;
            picture->text = item.text;
            picture->fileName = std::filesystem::path(item.text).filename().string();
            msg.sections.push_back(picture);
            current = NewText();
            if (i + 1 < items.size()) {
                const InputItem& next = items[i + 1];
                const bool lineBreak = next.kind == InputItem::kText && !next.text.empty() &&
                                       (next.text[0] == '\r' || next.text[0] == '\n');
                if (!lineBreak && !(next.kind == InputItem::kText && next.text.empty()))
                    current->text = "\n";
            }
            break;
        }
        case InputItem::kFace:
            if (auto face = faces.FindFaceInfoById(item.faceId))
                current->text += "[" + face->name + "]";
            break;
        case InputItem::kMention: {
            flushText();
            auto mention = std::make_shared<stSection>();
            mention->kind = SectionKind::Mention;
            mention->text = item.text + "@" + kServiceDomain;
            msg.sections.push_back(mention);
            current = NewText();
            break;
        }
        case InputItem::kOther: break;
        }
    }
    flushText();
}
