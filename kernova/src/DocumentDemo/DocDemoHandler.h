// One running document demonstration: the local picture of one white board (description, pages,
// their lines) kept from that board's events, which the white-board converter hands it on the
// platform thread; requests go to the SDK and come back as events. Owned through shared
// references (the manager's lists, the client's copies); the converter holds it weakly.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "bridgeon/IWhiteBoardCallback.h"
#include "bridgeon/BridgeonRecords.h"
#include "kernova/IDocDemoHandler.h"

class DocDemoHandler : public IDocDemoHandler, public IWhiteBoardCallback {
public:
    // A board another member (or the SDK's list) announced.
    explicit DocDemoHandler(const Bridgeon::WhiteBoardDescribe& board);
    // The presenter's converted document: creates the board and imports one page per page file.
    static std::shared_ptr<DocDemoHandler> createForDocument(const std::string& displayName,
                                                             const Bridgeon::DocConvertResponse& converted);

    const Bridgeon::TabID& tab() const { return m_board.id; }

    // IDocDemoHandler
    void setListener(IDocDemoListener* listener) override;
    DocDemoID getDocDemoID() override;
    DocDemoInfo getDocDemoInfo() override;
    void getPageImage(int page, OnGetPageImageResult* result) override;
    void getCurrentPageImage(OnGetPageImageResult* result) override;
    void close() override;
    void setHotspot(int page, int x, int y) override;
    void scrollPage(int x, int y) override;
    M::ElementID addElement(int page, const M::LineElement& line) override;
    void deleteElement(int page, const M::ElementID& id) override;
    void clearPage(int page) override;
    void gotoPage(int page) override;
    int getCurrentPage() override;
    void nextPage() override;
    void prevPage() override;
    void showThumbnail(bool shown) override;
    void changeScale(M::ScaleType scale) override;
    void changeRotate(M::RotationType rotation) override;
    void changeName(const std::string& name) override;
    std::shared_ptr<const M::Page> getPage(int page) override;
    std::shared_ptr<const M::LineElement> getElement(int page, const M::ElementID& id) override;

    // IWhiteBoardCallback: this board's events (platform thread).
    void onImportPage(const Bridgeon::TabID& tab, const ZArray<Bridgeon::PageData>& pages, short op) override;
    void onClose(const Bridgeon::TabID& tab, short op) override;
    void onChangeName(const Bridgeon::TabID& tab, const ZString& name, short op) override;
    void onChangeScale(Bridgeon::TabID tab, Bridgeon::WB_SCALE_TYPE scale, short op) override;
    void onChangeRotate(Bridgeon::TabID tab, Bridgeon::WB_ROTATE_TYPE rotate, short op) override;
    void onSetCurrentPage(Bridgeon::TabID tab, int page, int action, int frames, short op) override;
    void onShowThumPage(Bridgeon::TabID tab, bool show, short op) override;
    void onAddElement(const Bridgeon::TabID& tab, int page, const Bridgeon::ElementData& element,
                      short op) override;
    void onDelElement(const Bridgeon::TabID& tab, int page, const ZArray<Bridgeon::ElementID>& ids,
                      short op) override;
    void onSetHotspot(const Bridgeon::TabID& tab, int page, int x, int y, short op) override;
    void onInitElementForPageIDs(const Bridgeon::TabID& tab,
                                 const ZArray<Bridgeon::PageData>& pages) override;

private:
    // Stores the pages (a page of the same number is replaced); listener told when notify is set.
    void storePages(const ZArray<Bridgeon::PageData>& pages, const std::string& member, bool notify);
    // Under the mutex: the pages in ascending order to the listener, as the owner's.
    void replayPages();
    // Under the mutex: the page, or null (logged) when the board has not reported it.
    M::Page* knownPage(int page);

    std::recursive_mutex m_mutex;
    DocDemoInfo m_info;
    IDocDemoListener* m_listener = nullptr;
    std::map<int, M::Page> m_pages;
    Bridgeon::WhiteBoardDescribe m_board;
};
