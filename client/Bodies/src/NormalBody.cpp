/*
 * Works out texts and checks from a message's list of sections. The plain text takes text sections
 * alone, while the preview also puts in a label for pictures and a name for mentions. Those names
 * come from a lookup shared by the whole process.
 */
#include "Bodies/NormalBody.h"

bool CNormalBody::HasImage() const {
    for (const auto& s : sections)
        if (s->kind == SectionKind::Picture)
            return true;
    return false;
}

bool CNormalBody::HasMention() const {
    for (const auto& s : sections)
        if (s->kind == SectionKind::Mention)
            return true;
    return false;
}

std::string CNormalBody::GetPlainText() const {
    std::string text;
    for (const auto& s : sections)
        if (s->kind == SectionKind::Text)
            text += s->text;
    return text;
}

namespace {

// Held inside a function, so it exists on first use whatever the order in which static objects are
// set up.
CNormalBody::MentionNameLookup& NameLookup() {
    static CNormalBody::MentionNameLookup lookup;
    return lookup;
}

}  // namespace

void CNormalBody::SetMentionNameLookup(MentionNameLookup lookup) { NameLookup() = std::move(lookup); }

std::string CNormalBody::GetPreviewText() const { return GetPreviewText(NameLookup()); }

std::string CNormalBody::GetPreviewText(
    const std::function<std::string(const std::string& userId)>& names) const {
    std::string text;
    for (const auto& s : sections) {
        if (s->kind == SectionKind::Text) {
            text += s->text;
        } else if (s->kind == SectionKind::Picture) {
            text += "[图片]";
        } else if (s->kind == SectionKind::Mention) {
            // "bob@z" gives "@" and the name found for "bob"; without an '@' the whole text is
            // looked up. The mark for everybody is tested first, or "all" would be looked up as a
            // member.
            text += "@";
            if (s->text == kMentionAll)
                text += "全体成员";
            else if (names)
                text += names(s->text.substr(0, s->text.find('@')));
        }
    }
    return text;
}
