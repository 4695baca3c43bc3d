// RTF as the rich edits read it (pasted or dropped text, stored drafts): any text reads without
// failing and gives at least one paragraph.
#include "FuzzSupport.h"
#include "dui/RtfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string rtf(reinterpret_cast<const char*>(data), size);
    DuiLib::TRtfDocument doc;
    const bool read = DuiLib::ReadRtf(rtf, &doc);
    fuzz::Check(read == DuiLib::IsRtf(rtf),
                "a text is read as RTF that does not start like it, or the reverse");
    fuzz::Check(!doc.paragraphs.empty(), "a read document has no paragraph");
    return 0;
}
