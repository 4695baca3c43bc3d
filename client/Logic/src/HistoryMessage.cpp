#include "Logic/HistoryMessage.h"

std::string CHistoryMessage::CSequenceSection::ToString() const {
    return "[" + std::to_string(first) + "," + std::to_string(last) + "]";
}

void CHistoryMessage::AddSection(int64_t maxSequence, int32_t count) {
    if (maxSequence <= 0)
        return;
    if (count < 0 || count > 20)
        count = 20;
    auto s = std::make_shared<CSequenceSection>();
    s->last = maxSequence;
    s->first = maxSequence - count + 1;
    if (s->first < 0)
        s->first = 0;
    sections.push_back(s);
}

std::string CHistoryMessage::GetSequencesText() const {
    std::string text;
    for (const auto& s : sections)
        text += s->ToString() + ",";
    for (int32_t n : sequences)
        text += std::to_string(n) + ",";
    if (!text.empty())
        text.pop_back();
    return text;
}
