/*
 * Reads and writes the head followed by the counted pages, and finds a page by its number. A
 * stream that fails midway leaves no pages, because readDone then resets the whole object.
 */
#include "PPT_fileDat.h"

using namespace pagelens;

bool PPT_fileDat::write(QDataStream& s) const {
    head.write(s);
    s << qint32(pages.size());
    for (const auto& [no, page] : pages)
        page->write(s);
    return s.status() == QDataStream::Ok;
}

bool PPT_fileDat::read(QDataStream& s) {
    if (!head.read(s))
        return false;
    if (head.magic != PPT_FileHead::kMagic || head.version != PPT_FileHead::kVersion)
        return false;
    // With at least 28 bytes a page, a count of 2 is refused when 55 bytes are left.
    for (qint32 n = readCount(s, kMinPageBytes); n > 0 && s.status() == QDataStream::Ok; --n) {
        auto page = std::make_unique<PPT_Page>();
        page->read(s);
        const uint16_t no = page->pageNo;
        pages[no] = std::move(page);
    }
    return readDone(s);
}

void PPT_fileDat::reset() {
    for (auto& [no, page] : pages)
        page->reset();
    pages.clear();
}

// The map keeps ownership; the pointer is valid until reset or a replacing read.
PPT_Page* PPT_fileDat::findPage(uint16_t pageNo) const {
    auto it = pages.find(pageNo);
    return it == pages.end() ? nullptr : it->second.get();
}
