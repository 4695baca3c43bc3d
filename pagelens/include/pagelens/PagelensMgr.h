// The document display manager of libpagelens.so: page result files, one per page of a converted
// document, shown as pictures or, for presentations, as frames of their slide animations.
//
// A manager belongs to one thread at a time: its operations are called there, the animation timer
// is made on the thread that starts an animation, and the two signals come on that thread. That
// thread runs a Qt event loop while an animation plays.
#pragma once

#include <cstdint>

#include <QImage>
#include <QObject>
#include <QString>

#include "pagelens/DocCovRslt.h"
#include "pagelens/NBlogger.h"
#include "pagelens_export.h"

class PAGELENS_API PagelensMgr : public QObject {
    Q_OBJECT
public:
    // Position in a document: page from 0, animation step (0 before any effect) and milliseconds
    // into that step.
    struct AnimStatus {
        uint32_t page = 0;
        uint32_t step = 0;
        uint32_t time = 0;
    };

    // Bits of getActionState.
    enum ActionBits : uint32_t {
        ACTION_AT_FIRST_PAGE = 1,
        ACTION_AT_ANIM_BEGIN = 2,
        ACTION_AT_ANIM_END = 4,
        ACTION_AT_LAST_PAGE = 8,
    };

    // Deletes the manager; the pointer is dead afterwards.
    virtual void destory() = 0;
    virtual void init(DocCovRslt::DOCRSLT_TYPE type, int pageCount) = 0;
    // Names the page result file of a page; the file is checked when the page is shown.
    virtual bool addDocPage(uint32_t page, const QString& file) = 0;
    virtual bool isPageCanDisplay(uint32_t page) = 0;
    virtual uint32_t getPageCount() = 0;
    virtual bool setCurPage(uint32_t page) = 0;
    virtual uint32_t getCurPage() = 0;
    virtual bool isDocHaveAnimation() = 0;
    virtual bool setAnimStatus(const AnimStatus& status) = 0;
    virtual AnimStatus getAnimStatus() = 0;
    virtual uint32_t getActionState() = 0;
    virtual bool nextAction() = 0;
    virtual bool prevAction() = 0;
    virtual QImage getImage(const AnimStatus& status) = 0;
    virtual QImage getImage() = 0;

signals:
    void s_PptAnimUpdate();
    void s_PptAnimFnished();

protected:
    using QObject::QObject;
    ~PagelensMgr() override = default;
};

Q_DECLARE_METATYPE(PagelensMgr::AnimStatus)

// Sets the library's logger (null: nothing is logged) and returns a new manager, which the caller
// ends with destory.
extern "C" PAGELENS_API PagelensMgr* CreateDisplayMgr(NBlogger* logger);
