/*
 * Maps a document position (page, step, time) to a picture, using one file per page. Slide
 * documents go through a player that holds the current page and works out its frames; other
 * documents have their page picture decoded on request. Page changes from nextAction and
 * prevAction end in setAnimStatus, which loads the player when the page differs from the one it
 * holds. The player's signals are passed on as the manager's own.
 */
#include "Pagelens_Imp.h"

#include <QFile>

#include "EmfDeal.h"
#include "PictureLoader.h"

namespace {
constexpr int kFps = 25;
}

Pagelens_Imp::Pagelens_Imp() : m_player(createAnimPlayer()) {
    // Direct: the player ticks on the thread that plays it, which need not be the one that made
    // the manager; the signals then come from that thread.
    connect(m_player.get(), &PPTAnimDisplayBase::s_AnimUpdate, this, &PagelensMgr::s_PptAnimUpdate,
            Qt::DirectConnection);
    connect(m_player.get(), &PPTAnimDisplayBase::s_AnimFnished, this, &PagelensMgr::s_PptAnimFnished,
            Qt::DirectConnection);
}

Pagelens_Imp::~Pagelens_Imp() = default;

// The object must come from new, and nothing may touch it after this call.
void Pagelens_Imp::destory() { delete this; }

// Has to come before addDocPage: until then the type is DOCRSLT_NONE and there are no pages, so
// every page is refused. A negative count is taken as 0.
void Pagelens_Imp::init(DocCovRslt::DOCRSLT_TYPE type, int pageCount) {
    m_type = type;
    m_pageFiles.resize(size_t(std::max(pageCount, 0)));
    m_status = AnimStatus();
    m_player->reset();
}

bool Pagelens_Imp::addDocPage(uint32_t page, const QString& file) {
    if (m_type >= DocCovRslt::DOCRSLT_NONE || page >= getPageCount())
        return false;
    m_pageFiles[page] = file;
    return true;
}

bool Pagelens_Imp::isPageCanDisplay(uint32_t page) {
    return page < getPageCount() && !m_pageFiles[page].isEmpty() && QFile::exists(m_pageFiles[page]);
}

bool Pagelens_Imp::setCurPage(uint32_t page) { return setAnimStatus({page, 0, 0}); }

// False means just that the page number is out of range. A page whose data cannot be read or
// loaded still becomes the current one and gives true, without an update signal.
bool Pagelens_Imp::setAnimStatus(const AnimStatus& status) {
    if (status.page >= getPageCount())
        return false;
    m_status = status;
    if (m_type != DocCovRslt::DOCRSLT_PPT)
        return true;
    if (m_player->curPageNo() != int(status.page)) {
        m_player->reset();
        QByteArray data;
        if (!readAnimData(status.page, data) || !m_player->loadPage(int(status.page), data, kFps))
            return true;
        m_player->setCacheImage(true);
    }
    m_player->setStep(status.step);
    // Must follow setStep, which puts the step time back to 0.
    m_player->setStepTime(status.time);
    emit s_PptAnimUpdate();
    // A time of 0 shows the step's start and leaves the player still.
    if (status.time > 0)
        m_player->play();
    return true;
}

uint32_t Pagelens_Imp::getActionState() {
    uint32_t bits = 0;
    if (m_status.page == 0)
        bits |= ACTION_AT_FIRST_PAGE;
    if (m_type == DocCovRslt::DOCRSLT_PPT && m_player->isAtBegin())
        bits |= ACTION_AT_ANIM_BEGIN;
    if (m_type == DocCovRslt::DOCRSLT_PPT && m_player->isAtEnd())
        bits |= ACTION_AT_ANIM_END;
    // Widened to 64 bits so that the sum cannot wrap. In a document of 3 pages, page 2 gives 3 >=
    // 3 and sets the bit; a document of one page sets the first-page bit as well.
    if (uint64_t(m_status.page) + 1 >= getPageCount())
        bits |= ACTION_AT_LAST_PAGE;
    return bits;
}

bool Pagelens_Imp::nextAction() {
    if (m_type == DocCovRslt::DOCRSLT_PPT && m_player->nextStep()) {
        m_player->play();
        m_status.step = m_player->getStep();
        m_status.time = m_player->getStepTime();
        return true;
    }
    // Time 1 starts the player on the new page, so a first step that needs no click plays at once.
    return setAnimStatus({m_status.page + 1, 0, 1});
}

bool Pagelens_Imp::prevAction() {
    if (m_type == DocCovRslt::DOCRSLT_PPT && m_player->prevStep()) {
        m_status.step = m_player->getStep();
        m_status.time = m_player->getStepTime();
        return true;
    }
    // On page 0 the subtraction wraps to 0xFFFFFFFF, which setAnimStatus refuses as out of range,
    // so the status stays as it was.
    AnimStatus prev{m_status.page - 1, 0, 1};
    if (m_type == DocCovRslt::DOCRSLT_PPT) {
        // The largest step and time ask for the end of the page, whose step count is not known
        // before it is loaded.
        prev.step = 0xFFFFFFFFu;
        prev.time = 0xFFFFFFFFu;
    }
    return setAnimStatus(prev);
}

QImage Pagelens_Imp::getImage(const AnimStatus& status) {
    if (status.page >= getPageCount())
        return {};
    if (m_type != DocCovRslt::DOCRSLT_PPT)
        return pagePicture(status.page);
    // For the page the player holds, the frame comes from the player's own position; the step and
    // time in status are not used.
    if (m_player->curPageNo() == int(status.page))
        return m_player->getFrame();
    QByteArray data;
    if (!readAnimData(status.page, data))
        return {};
    // Another page gets a player of its own, dropped on return, so the current page and its
    // playback are left alone.
    std::unique_ptr<PPTAnimDisplayBase> other = createAnimPlayer();
    if (!other->loadPage(int(status.page), data, kFps))
        return {};
    other->setCacheImage(true);
    other->setStep(status.step);
    other->setStepTime(status.time);
    return other->getFrame();
}

bool Pagelens_Imp::readAnimData(uint32_t page, QByteArray& data) {
    if (!isPageCanDisplay(page))
        return false;
    // A file that decodes to another format also counts as having no animation data.
    return EmfDeal::decodeEmf(m_pageFiles[page], data) == DocCovRslt::PAGE_FORMAT_PPTANIM;
}

QImage Pagelens_Imp::pagePicture(uint32_t page) {
    if (!isPageCanDisplay(page))
        return {};
    QByteArray data;
    const int code = EmfDeal::decodeEmf(m_pageFiles[page], data);
    if (code != DocCovRslt::PAGE_FORMAT_JPG && code != DocCovRslt::PAGE_FORMAT_PNG)
        return {};
    return pagelens::loadPicture(data);
}
