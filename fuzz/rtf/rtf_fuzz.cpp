// RTF as the rich edits read it (pasted or dropped text, stored drafts): any text reads without
// failing and gives at least one paragraph. An input with a NUL byte is also a search: the keyword
// before it and a peer's message after it, highlighted as the search view shows it; read back, the
// RTF gives the message's text unchanged, in one format but for the yellow of the hits.
#include "FaceLogic/HighlightRtf.h"
#include "FuzzSupport.h"
#include "dui/RtfReader.h"

namespace {

constexpr int kHalfPoints = 21;
constexpr DWORD kYellow = 0xFFFFFF00;

void CheckHighlight(const std::string& keyword, const std::string& message) {
    DuiLib::TRtfDocument doc;
    fuzz::Check(DuiLib::ReadRtf(BuildHighlightRtf(message, keyword, kHalfPoints), &doc),
                "a highlighted message does not read as RTF");
    QString text;
    int highlighted = 0;
    for (size_t p = 0; p < doc.paragraphs.size(); ++p) {
        if (p > 0)
            text += QChar('\n');
        for (const DuiLib::TRtfRun& run : doc.paragraphs[p].runs) {
            text += run.text;
            const DuiLib::TRtfCharFormat& cf = run.cf;
            fuzz::Check(
                cf.nHalfPoints == kHalfPoints && !cf.bBold && !cf.bItalic && !cf.bUnderline && !cf.bHasColor,
                "the message changed the format of its text");
            fuzz::Check(!cf.bHasHighlight || cf.dwHighlight == kYellow, "a hit is not yellow");
            if (cf.bHasHighlight)
                highlighted += int(run.text.size());
        }
    }
    // A raw line end in RTF is not text; a line feed is written as a paragraph.
    fuzz::Check(text == QString::fromStdString(message).remove(QChar('\r')),
                "the text read back is not the message");
    const QString key = QString::fromStdString(keyword);
    const int perHit = int(key.size() - key.count(QChar('\n')) - key.count(QChar('\r')));
    fuzz::Check(highlighted == 0 || (perHit > 0 && highlighted % perHit == 0),
                "what is highlighted is not a number of hits");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string rtf(reinterpret_cast<const char*>(data), size);
    DuiLib::TRtfDocument doc;
    const bool read = DuiLib::ReadRtf(rtf, &doc);
    fuzz::Check(read == DuiLib::IsRtf(rtf),
                "a text is read as RTF that does not start like it, or the reverse");
    fuzz::Check(!doc.paragraphs.empty(), "a read document has no paragraph");
    const size_t nul = rtf.find('\0');
    if (nul != std::string::npos)
        CheckHighlight(rtf.substr(0, nul), rtf.substr(nul + 1));
    return 0;
}
