// The display manager of PagelensMgr.h.
#pragma once

#include <memory>
#include <vector>

#include "PPTAnimDisplayBase.h"
#include "pagelens/PagelensMgr.h"

class Pagelens_Imp : public PagelensMgr {
    Q_OBJECT
public:
    Pagelens_Imp();
    ~Pagelens_Imp() override;

    void destory() override;
    void init(DocCovRslt::DOCRSLT_TYPE type, int pageCount) override;
    bool addDocPage(uint32_t page, const QString& file) override;
    bool isPageCanDisplay(uint32_t page) override;
    // The cast loses nothing, as init sizes the vector from an int.
    uint32_t getPageCount() override { return uint32_t(m_pageFiles.size()); }
    bool setCurPage(uint32_t page) override;
    uint32_t getCurPage() override { return m_status.page; }
    bool isDocHaveAnimation() override { return m_type == DocCovRslt::DOCRSLT_PPT; }
    bool setAnimStatus(const AnimStatus& status) override;
    AnimStatus getAnimStatus() override { return m_status; }
    uint32_t getActionState() override;
    bool nextAction() override;
    bool prevAction() override;
    QImage getImage(const AnimStatus& status) override;
    QImage getImage() override { return getImage(m_status); }

    // The player of the current page (tests).
    PPTAnimDisplayBase& player() { return *m_player; }

private:
    // The slide-animation data of a page, or false.
    bool readAnimData(uint32_t page, QByteArray& data);
    // Decodes the file anew on each call and gives a null image for a page that cannot be
    // displayed or is neither JPG nor PNG.
    QImage pagePicture(uint32_t page);

    DocCovRslt::DOCRSLT_TYPE m_type = DocCovRslt::DOCRSLT_NONE;
    // Indexed by page number from 0. An entry stays empty until addDocPage fills it.
    std::vector<QString> m_pageFiles;
    // The position last set or stepped to. Timer ticks move the player but not this copy.
    AnimStatus m_status;
    // Lives as long as the manager: init resets it but does not replace it, so the connections
    // made in the constructor stay valid.
    std::unique_ptr<PPTAnimDisplayBase> m_player;
};
