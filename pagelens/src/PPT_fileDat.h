// The whole of slide-animation data: the head and the pages by number. Owns its pages.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "PPT_FileHead.h"
#include "PPT_Page.h"

class PPT_fileDat : public PPT_OBJ {
public:
    bool write(QDataStream& s) const override;
    // Refuses another magic or version before reading any page; a page number met twice keeps the
    // later page.
    bool read(QDataStream& s) override;
    void reset() override;

    PPT_Page* findPage(uint16_t pageNo) const;

    PPT_FileHead head;
    std::map<uint16_t, std::unique_ptr<PPT_Page>> pages;
};
