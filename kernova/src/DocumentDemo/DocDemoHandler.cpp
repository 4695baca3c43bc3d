#include "DocumentDemo/DocDemoHandler.h"

#include <QFileInfo>

#include "DocumentDemo/DocDemoManager.h"
#include "DocumentDemo/DocDemoValues.h"
#include "DocumentDemo/TaskGetDocDemoPageImage.h"
#include "kernova_data/KernovaLog.h"
#include "Plenova/IMeetingSide.h"
#include "Plenova/MediaValues.h"
#include "Tasks/TaskResults.h"
#include "Tasks/ZTaskManager.h"
#include "kernova/IDocDemoListener.h"
#include "bridgeon/Bridgeon.h"
#include "bridgeon/IWhiteBoard.h"

using namespace kernova::docdemo;
using kernova::media::fromZString;
using kernova::media::toZString;

namespace {

IWhiteBoard& board() { return getWhiteBoardInterface(); }
std::string member(short idTerminal) { return kernova::media::meetingSide().memberOf(idTerminal); }

}  // namespace

DocDemoHandler::DocDemoHandler(const Bridgeon::WhiteBoardDescribe& board)
    : m_info(fromSdkWhiteBoardDescribe(board)), m_board(board) {}

std::shared_ptr<DocDemoHandler> DocDemoHandler::createForDocument(
    const std::string& displayName, const Bridgeon::DocConvertResponse& converted) {
    const QFileInfo name(QString::fromUtf8(displayName.c_str()));
    Bridgeon::WhiteBoardDescribe describe;
    describe.id = board().createTabID();
    describe.i1 = 1;
    describe.i2 = 0;
    describe.name = toZString(name.baseName().toStdString());
    describe.text = toZString(name.fileName().toStdString());
    const int settings[8] = {converted.result2, converted.result3, 1, 0, converted.texts.size(), 0, 0, 0};
    std::copy(std::begin(settings), std::end(settings), describe.values);
    describe.b1 = false;
    describe.b2 = true;
    board().createWhiteBoard(describe);

    ZArray<Bridgeon::PageData> pages;
    for (int i = 0; i < converted.texts.size(); ++i) {
        Bridgeon::PageData page;
        page.index = i;
        page.kind = 2;
        page.text = converted.texts[i];
        pages.push_back(page);
    }
    board().importPage(describe.id, pages);
    return std::make_shared<DocDemoHandler>(describe);
}

void DocDemoHandler::setListener(IDocDemoListener* listener) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_listener = listener;
    replayPages();
}

void DocDemoHandler::replayPages() {
    if (!m_listener) {
        KLOG(2, "listener is invalid");
        return;
    }
    KLOG(0, "pages.size = " << m_pages.size());
    for (const auto& [number, page] : m_pages)
        m_listener->onImportPage(page, m_info.id.memberId);
}

DocDemoID DocDemoHandler::getDocDemoID() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_info.id;
}

DocDemoInfo DocDemoHandler::getDocDemoInfo() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_info;
}

IDocDemoManager::Page* DocDemoHandler::knownPage(int page) {
    auto it = m_pages.find(page);
    if (it != m_pages.end())
        return &it->second;
    KLOG(2, "invalid index " << page);
    return nullptr;
}

void DocDemoHandler::getPageImage(int page, OnGetPageImageResult* result) {
    std::string file;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        const M::Page* stored = knownPage(page);
        if (!stored) {
            if (result)
                result->onFailure(1, textOf(1));
            return;
        }
        file = stored->file;
    }
    ZTaskManager::instance().addTask(new TaskGetDocDemoPageImage(file, result), 0);
}

void DocDemoHandler::getCurrentPageImage(OnGetPageImageResult* result) {
    getPageImage(getCurrentPage(), result);
}
void DocDemoHandler::close() { board().close(m_board.id); }
void DocDemoHandler::setHotspot(int page, int x, int y) { board().setHotspot(m_board.id, page, x, y); }

void DocDemoHandler::scrollPage(int x, int y) {
    const uint32_t frames = (static_cast<uint32_t>(y) << 16) | (static_cast<uint32_t>(x) & 0xFFFFu);
    board().setCurrentPage(m_board.id, getCurrentPage(), 2, static_cast<int>(frames));
}

IDocDemoManager::ElementID DocDemoHandler::addElement(int page, const M::LineElement& line) {
    Bridgeon::ElementData element = toSdkLine(line);
    element.id = board().createElementID();
    board().addElement(m_board.id, page, element);
    return fromSdkElementID(element.id);
}

void DocDemoHandler::deleteElement(int page, const M::ElementID& id) {
    ZArray<Bridgeon::ElementID> ids;
    ids.push_back(toSdkElementID(id));
    board().deleteElement(m_board.id, page, ids);
}

void DocDemoHandler::clearPage(int page) {
    board().deleteElement(m_board.id, page, ZArray<Bridgeon::ElementID>());
}
void DocDemoHandler::gotoPage(int page) { board().setCurrentPage(m_board.id, page, 1, 0); }

int DocDemoHandler::getCurrentPage() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_info.currentPage;
}

void DocDemoHandler::nextPage() {
    const DocDemoInfo info = getDocDemoInfo();
    if (info.currentPage + 1 < info.pageCount)
        gotoPage(info.currentPage + 1);
}

void DocDemoHandler::prevPage() {
    const int current = getCurrentPage();
    if (current > 0)
        gotoPage(current - 1);
}

void DocDemoHandler::showThumbnail(bool shown) { board().showThumbnailPage(m_board.id, shown); }
void DocDemoHandler::changeScale(M::ScaleType scale) { board().changeScale(m_board.id, scale); }
void DocDemoHandler::changeRotate(M::RotationType rotation) { board().changeRatote(m_board.id, rotation); }
void DocDemoHandler::changeName(const std::string& name) { board().changeName(m_board.id, name.c_str()); }

std::shared_ptr<const IDocDemoManager::Page> DocDemoHandler::getPage(int page) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    auto it = m_pages.find(page);
    return it == m_pages.end() ? nullptr : std::make_shared<const M::Page>(it->second);
}

std::shared_ptr<const IDocDemoManager::LineElement> DocDemoHandler::getElement(int page,
                                                                               const M::ElementID& id) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    auto it = m_pages.find(page);
    if (it == m_pages.end())
        return nullptr;
    for (const auto& line : it->second.elements) {
        if (line->id == id)
            return line;
    }
    return nullptr;
}

void DocDemoHandler::storePages(const ZArray<Bridgeon::PageData>& pages, const std::string& op, bool notify) {
    for (int i = 0; i < pages.size(); ++i) {
        M::Page page = fromSdkBoardPageData(pages[i]);
        const int number = page.number;
        M::Page& stored = m_pages[number] = std::move(page);
        if (notify && m_listener)
            m_listener->onImportPage(stored, op);
    }
}

void DocDemoHandler::onImportPage(const Bridgeon::TabID&, const ZArray<Bridgeon::PageData>& pages, short op) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    storePages(pages, member(op), true);
}

void DocDemoHandler::onClose(const Bridgeon::TabID&, short op) {
    DocDemoID id;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        if (m_listener)
            m_listener->onClose(member(op));
        id = m_info.id;
    }
    DocDemoManager::instance().removeDemoHandler(id);
}

void DocDemoHandler::onChangeName(const Bridgeon::TabID&, const ZString& name, short op) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_info.name = fromZString(name);
    if (m_listener)
        m_listener->onChangeName(m_info.name, member(op));
}

void DocDemoHandler::onChangeScale(Bridgeon::TabID, Bridgeon::WB_SCALE_TYPE scale, short op) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_info.scale = M::ScaleType(scale);
    if (m_listener)
        m_listener->onChangeScale(m_info.scale, member(op));
}

void DocDemoHandler::onChangeRotate(Bridgeon::TabID, Bridgeon::WB_ROTATE_TYPE rotate, short op) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_info.rotation = M::RotationType(rotate);
    if (m_listener)
        m_listener->onChangeRotate(m_info.rotation, member(op));
}

void DocDemoHandler::onSetCurrentPage(Bridgeon::TabID, int page, int action, int frames, short op) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_listener)
        return;
    if (action == 1 && page != m_info.currentPage) {
        m_info.currentPage = page;
        m_listener->onSetCurrentPage(page, member(op));
    } else if (action == 2) {
        const auto bits = static_cast<uint32_t>(frames);
        m_listener->onScrollPage(static_cast<short>(bits & 0xFFFFu), static_cast<short>(bits >> 16),
                                 member(op));
    }
}

void DocDemoHandler::onShowThumPage(Bridgeon::TabID, bool show, short op) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_info.thumbnailShown = show;
    if (m_listener)
        m_listener->onShowThumbnail(show, member(op));
}

void DocDemoHandler::onAddElement(const Bridgeon::TabID&, int page, const Bridgeon::ElementData& element,
                                  short op) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    M::Page* stored = knownPage(page);
    if (!stored)
        return;
    auto line = fromSdkLine(element);
    if (!line)
        return;
    stored->elements.push_back(line);
    if (m_listener)
        m_listener->onAddElement(page, *line, member(op));
}

void DocDemoHandler::onDelElement(const Bridgeon::TabID&, int page, const ZArray<Bridgeon::ElementID>& ids,
                                  short op) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    M::Page* stored = knownPage(page);
    if (!stored)
        return;
    auto& lines = stored->elements;
    for (int i = 0; i < ids.size(); ++i) {
        const M::ElementID id = fromSdkElementID(ids[i]);
        std::erase_if(lines, [&](const auto& line) { return line->id == id; });
        if (m_listener)
            m_listener->onDeleteElement(page, id, member(op));
    }
}

void DocDemoHandler::onSetHotspot(const Bridgeon::TabID&, int page, int x, int y, short op) {
    IDocDemoListener* listener = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        listener = m_listener;
    }
    if (listener)
        listener->onSetHotspot(page, x, y, member(op));
}

void DocDemoHandler::onInitElementForPageIDs(const Bridgeon::TabID&,
                                             const ZArray<Bridgeon::PageData>& pages) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    storePages(pages, std::string(), false);
    replayPages();
}
