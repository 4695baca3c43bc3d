/*
 * Shows document pages and their animation steps through a PagelensMgr, and separately unpacks
 * picture files with a small binary head. The manager is made on demand by Manager() and used on
 * the SDK thread, which WithManager sees to for nearly all operations. Its two animation signals
 * are passed to the IPagelensListener. destory drops the manager, and a later operation makes a
 * new one. getImageData needs no manager and works from the file alone.
 */
#include "PagelensInterfaceImpl.h"

#include <QFile>
#include <QtEndian>

#include "pagelens/PagelensMgr.h"

using C = IPagelensListener;

namespace {

constexpr quint32 kMagic = 0x88888888u;
constexpr quint16 kVersion = 257;
// Sum of the head's fields: 4 bytes magic, 2 version, 4 format and 4 data length. The picture data
// starts at this offset.
constexpr int kHeadSize = 14;

// The fields are set by position, so both structs must keep the order page, step, time. The same
// holds for ToWrapper.
PagelensMgr::AnimStatus ToPagelens(const Bridgeon::AnimStatus& s) { return {s.page, s.step, s.time}; }

Bridgeon::AnimStatus ToWrapper(const PagelensMgr::AnimStatus& s) { return {s.page, s.step, s.time}; }

}  // namespace

PagelensInterfaceImpl::PagelensInterfaceImpl() {
    // Made at once when the SDK thread runs, else by the first operation.
    if (thread()->isRunning())
        bridgeon::SdkCall(this, "PagelensInterfaceImpl::PagelensInterfaceImpl", [this] { Manager(); });
}

// Three ways lead to the manager's end: on the SDK thread when it runs, here when it does not, and
// here too when SdkCall reports that the call failed. The thread is tested first, so no call is
// sent to a thread that has ended.
PagelensInterfaceImpl::~PagelensInterfaceImpl() {
    if (!m_mgr)
        return;
    // With the SDK thread ended nothing of the manager runs any more, so it may end here.
    if (!thread()->isRunning() || !bridgeon::SdkCall(this, "PagelensInterfaceImpl::~PagelensInterfaceImpl",
                                                     [this] { m_mgr->destory(); }))
        m_mgr->destory();
    m_mgr = nullptr;
}

// Must be called on the SDK thread, as it makes the manager there and tests m_mgr without a lock.
// The signals are connected in the same step, so each new manager is connected exactly once. With
// this object as the context, the lambdas are dropped when it is destroyed.
PagelensMgr* PagelensInterfaceImpl::Manager() {
    if (!m_mgr) {
        m_mgr = CreateDisplayMgr(bridgeon::Logger());
        connect(m_mgr, &PagelensMgr::s_PptAnimUpdate, this, [this] {
            bridgeon::Guarded("PagelensInterfaceImpl::slot_pptAnimUpdate",
                              [&] { Notify([](C* c) { c->pptAnimUpdate(); }); });
        });
        connect(m_mgr, &PagelensMgr::s_PptAnimFnished, this, [this] {
            bridgeon::Guarded("PagelensInterfaceImpl::slot_pptAnimFnished",
                              [&] { Notify([](C* c) { c->pptAnimFnished(); }); });
        });
    }
    return m_mgr;
}

// Makes the manager if there is none yet, then gives it to fn. The result says whether the call
// went through, not what fn answered; the methods return fn's answer through a local instead.
template <class Fn>
bool PagelensInterfaceImpl::WithManager(const char* where, Fn fn) {
    return bridgeon::SdkCall(this, where, [&] { fn(Manager()); });
}

void PagelensInterfaceImpl::setCallback(IPagelensListener* listener) { StoreCallback(listener); }

void PagelensInterfaceImpl::init(int type, int pageCount) {
    WithManager("PagelensInterfaceImpl::init",
                [&](PagelensMgr* m) { m->init(DocCovRslt::DOCRSLT_TYPE(type), pageCount); });
}

void PagelensInterfaceImpl::destory() {
    // Uses SdkCall directly, because WithManager would make a manager only to end it. m_mgr is
    // cleared before destory runs, so code reached from there no longer finds the old pointer. A
    // second call finds null and does nothing.
    bridgeon::SdkCall(this, "PagelensInterfaceImpl::destory", [this] {
        if (m_mgr)
            std::exchange(m_mgr, nullptr)->destory();
    });
}

bool PagelensInterfaceImpl::addDocPage(uint32_t page, const ZString& file) {
    const QString path = bridgeon::ToQ(file);
    bool ok = false;
    WithManager("PagelensInterfaceImpl::addDocPage", [&](PagelensMgr* m) { ok = m->addDocPage(page, path); });
    return ok;
}

// Operations without arguments whose answer is the manager's.
#define PAGELENS_ASK(type, name)                                                                         \
    type PagelensInterfaceImpl::name() {                                                                 \
        type result{};                                                                                   \
        WithManager("PagelensInterfaceImpl::" #name, [&](PagelensMgr* m) { result = type(m->name()); }); \
        return result;                                                                                   \
    }

// Each result starts as type{}, so 0 or false is returned if the call does not run. The manager's
// answer is cast to the type named here.
PAGELENS_ASK(uint32_t, getPageCount)
PAGELENS_ASK(uint32_t, getCurPage)
PAGELENS_ASK(bool, isDocHaveAnimation)
PAGELENS_ASK(uint32_t, getActionState)
PAGELENS_ASK(bool, nextAction)
PAGELENS_ASK(bool, prevAction)

bool PagelensInterfaceImpl::isPageCanDisplay(uint32_t page) {
    bool ok = false;
    WithManager("PagelensInterfaceImpl::isPageCanDisplay",
                [&](PagelensMgr* m) { ok = m->isPageCanDisplay(page); });
    return ok;
}

bool PagelensInterfaceImpl::setCurPage(uint32_t page) {
    bool ok = false;
    WithManager("PagelensInterfaceImpl::setCurPage", [&](PagelensMgr* m) { ok = m->setCurPage(page); });
    return ok;
}

bool PagelensInterfaceImpl::setAnimStatus(const Bridgeon::AnimStatus& status) {
    const PagelensMgr::AnimStatus copy = ToPagelens(status);
    bool ok = false;
    WithManager("PagelensInterfaceImpl::setAnimStatus", [&](PagelensMgr* m) { ok = m->setAnimStatus(copy); });
    return ok;
}

Bridgeon::AnimStatus PagelensInterfaceImpl::getAnimStatus() {
    Bridgeon::AnimStatus status;
    WithManager("PagelensInterfaceImpl::getAnimStatus",
                [&](PagelensMgr* m) { status = ToWrapper(m->getAnimStatus()); });
    return status;
}

void PagelensInterfaceImpl::getImage(const Bridgeon::AnimStatus& status, ZImage& picture) {
    // Only the fetching happens on the SDK thread; the conversion into picture follows on the
    // calling thread. QImage shares its pixels, so handing it over does not copy them. If the call
    // does not run, ToZ receives a null image.
    const PagelensMgr::AnimStatus copy = ToPagelens(status);
    QImage image;
    WithManager("PagelensInterfaceImpl::getImage", [&](PagelensMgr* m) { image = m->getImage(copy); });
    bridgeon::ToZ(image, picture);
}

void PagelensInterfaceImpl::getImage(ZImage& picture) {
    QImage image;
    WithManager("PagelensInterfaceImpl::getImage", [&](PagelensMgr* m) {
        image = m->getImage();
        BRIDGEON_LOG(0, "PagelensInterfaceImpl::slot_getImage",
                     std::to_string(image.sizeInBytes()) + "," + std::to_string(int(image.format())));
    });
    bridgeon::ToZ(image, picture);
}

// Reads a file made of a 14 byte head and the picture data. All checks come before the first write
// to picture, so on false it is unchanged. The reading is done within SdkCall although no manager
// is involved.
bool PagelensInterfaceImpl::getImageData(const char* file, ZImage& picture) {
    bool ok = false;
    bridgeon::SdkCall(this, "PagelensInterfaceImpl::getImageData", [&] {
        if (!file) {
            BRIDGEON_LOG(2, "PagelensInterfaceImpl::slot_getImageData", "file is invalid");
            return;
        }
        QFile f(QString::fromUtf8(file));
        if (!f.open(QIODevice::ReadOnly)) {
            BRIDGEON_LOG(2, "PagelensInterfaceImpl::slot_getImageData",
                         std::string("can not open file ") + file);
            return;
        }
        const QByteArray bytes = f.readAll();
        const auto* head = reinterpret_cast<const uchar*>(bytes.constData());
        // The size test must come first: the reads after it reach up to byte 13, and a shorter
        // file would make the subtraction negative and, as unsigned, huge. The stated length may
        // not exceed what follows the head. In a file of 114 bytes a length of 100 passes and 101
        // is refused; with 90 the last 10 bytes are ignored.
        if (bytes.size() < kHeadSize || qFromLittleEndian<quint32>(head) != kMagic ||
            qFromLittleEndian<quint16>(head + 4) != kVersion ||
            qFromLittleEndian<quint32>(head + 10) > quint32(bytes.size() - kHeadSize)) {
            BRIDGEON_LOG(2, "PagelensInterfaceImpl::slot_getImageData", "unknown data");
            return;
        }
        // A format other than JPG or PNG is not an error: picture keeps the format it had, and the
        // data is still set.
        const qint32 format = qFromLittleEndian<qint32>(head + 6);
        if (format == DocCovRslt::PAGE_FORMAT_JPG)
            picture.setFormat(IMAGE_JPEG);
        else if (format == DocCovRslt::PAGE_FORMAT_PNG)
            picture.setFormat(IMAGE_PNG);
        picture.setData(bytes.constData() + kHeadSize, int(qFromLittleEndian<quint32>(head + 10)));
        ok = true;
    });
    return ok;
}
