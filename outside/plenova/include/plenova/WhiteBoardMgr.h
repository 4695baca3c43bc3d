// The engine's white boards: boards with pages of drawing elements, shared with the meeting. Called
// on the engine's thread; its events are emitted there, each with the own terminal id last. New
// board ids come from SyncMgr.
#pragma once

#include <map>
#include <vector>

#include <QList>
#include <QObject>

#include "plenova/PlenovaTypes.h"
#include "plenova/VScreenShare.h"
#include "plenova_export.h"

namespace Plenova {

enum WB_SCALE_TYPE { WB_SCALE_FIT = 0, WB_SCALE_100 = 1, WB_SCALE_200 = 2 };
enum WB_ROTATE_TYPE { WB_ROTATE_0 = 0, WB_ROTATE_90 = 1, WB_ROTATE_180 = 2, WB_ROTATE_270 = 3 };
enum WB_ELEMENT_ZPOS { WB_ZPOS_TOP = 0, WB_ZPOS_BOTTOM = 1 };

struct TabID {
    short id1 = 0;
    short id2 = 0;
};

struct ElementID {
    short id1 = 0;
    short id2 = 0;
};

struct ElementPos {
    ElementID id;
    int x = 0;
    int y = 0;
};

struct ElementData {
    ElementID id;
    int values[5] = {0, 0, 0, 0, 0};
    ByteSeq data;
};
typedef std::vector<ElementData> ElementSeq;

struct PageData {
    int index = 0;
    int kind = 2;
    std::string text;
    ElementSeq elements;
};

struct WhiteBoardDescribe {
    TabID id;
    int i1 = 0;
    int i2 = 0;
    std::string name;
    std::string text;
    int values[8] = {0, 0, 1, 0, 0, 0, 0, 0};
    uint8_t b1 = 0;
    uint8_t b2 = 1;
    std::vector<short> terms;
};

typedef std::vector<PageData> PageDataSeq;
typedef std::vector<ElementID> ElementIDSeq;
typedef std::vector<ElementPos> ElementPosSeq;
typedef std::vector<WhiteBoardDescribe> WhiteBoardDescribeSeq;

}  // namespace Plenova

class PLENOVA_API WhiteBoardMgr : public QObject {
    Q_OBJECT
public:
    virtual void createWhiteBoard(const Plenova::WhiteBoardDescribe& describe);
    virtual void setMarkTerms(Plenova::TabID tab, bool on, const Plenova::ShortSeq& terms);
    virtual void importPage(Plenova::TabID tab, const Plenova::PageDataSeq& pages);
    virtual void close(Plenova::TabID tab);
    virtual void changeName(Plenova::TabID tab, const QString& name);
    virtual void changeScale(Plenova::TabID tab, Plenova::WB_SCALE_TYPE scale);
    virtual void changeRatote(Plenova::TabID tab, Plenova::WB_ROTATE_TYPE rotate);
    virtual void setCurrentPage(Plenova::TabID tab, int page, int a, int b);
    virtual void showThumbnailPage(Plenova::TabID tab, bool show);
    virtual void addElement(Plenova::TabID tab, int page, const Plenova::ElementData& element);
    virtual void deleteElement(Plenova::TabID tab, int page, const Plenova::ElementIDSeq& ids);
    virtual void moveElement(Plenova::TabID tab, int page, const Plenova::ElementPosSeq& positions);
    virtual void modifyElement(Plenova::TabID tab, int page, const Plenova::ElementData& element);
    virtual void setHotspot(Plenova::TabID tab, int page, int x, int y);
    // Answers s_queryPageElementByIDs with the page's elements of those ids.
    virtual void queryPageElementByIDs(Plenova::TabID tab, int page, const Plenova::ElementIDSeq& ids);
    virtual Plenova::ElementID createElementID();

signals:
    void s_create(Plenova::WhiteBoardDescribe describe, short termId);
    void s_importPage(Plenova::TabID tab, Plenova::PageDataSeq pages, short termId);
    void s_close(Plenova::TabID tab, short termId);
    void s_changeName(Plenova::TabID tab, QString name, short termId);
    void s_changeScale(Plenova::TabID tab, Plenova::WB_SCALE_TYPE scale, short termId);
    void s_changeRotate(Plenova::TabID tab, Plenova::WB_ROTATE_TYPE rotate, short termId);
    void s_setCurrentPage(Plenova::TabID tab, int page, int a, int b, short termId);
    void s_showThumPage(Plenova::TabID tab, bool show, short termId);
    void s_addElement(Plenova::TabID tab, int page, Plenova::ElementData element, short termId);
    void s_moveElement(Plenova::TabID tab, int page, Plenova::ElementPosSeq positions, short termId);
    void s_modifyElement(Plenova::TabID tab, int page, Plenova::ElementData element, short termId);
    void s_delElement(Plenova::TabID tab, int page, Plenova::ElementIDSeq ids, short termId);
    void s_setElementZPos(Plenova::TabID tab, int page, Plenova::WB_ELEMENT_ZPOS zpos, short termId);
    void s_setHotspot(Plenova::TabID tab, int page, int x, int y, short termId);
    void s_initAllBoardList(Plenova::WhiteBoardDescribeSeq boards);
    void s_initElementForPageIDs(Plenova::TabID tab, QList<Plenova::PageData> pages);
    void s_queryPageElementByIDs(Plenova::TabID tab, int page, Plenova::ElementSeq elements);
    void s_setContainerSize(Plenova::TabID tab, int width, int height);
    void s_setMarkTerms(Plenova::TabID tab, bool on, Plenova::ShortSeq terms);

private:
    typedef std::pair<int, int> Key;  // board, page
    static int BoardKey(Plenova::TabID tab) { return (tab.id1 << 16) | uint16_t(tab.id2); }
    Plenova::ElementSeq& Page(Plenova::TabID tab, int page) { return m_pages[{BoardKey(tab), page}]; }

    std::map<Key, Plenova::ElementSeq> m_pages;
    short m_nextElement = 1;
};

// The engine's synchronisation manager; here the maker of board ids and the synchronisation mode.
class PLENOVA_API SyncMgr : public QObject {
    Q_OBJECT
public:
    // The own terminal id and a number counting from 1.
    virtual Plenova::TabID createTabID();
    // Whether members browse freely instead of following the presenter (answer
    // "SyncMgr::isFreeSync", else false).
    virtual bool isFreeSync();
    // The synchronisation mode: 0 every member's UI follows the presenter, other values free
    // (answer "SyncMgr::getSyncMode", else 0).
    virtual int getSyncMode();
    // Whether every page may be chosen whatever the presenter shows (answer "SyncMgr::isFreeTabs",
    // else false).
    virtual bool isFreeTabs();

private:
    short m_next = 1;
};

Q_DECLARE_METATYPE(Plenova::WB_SCALE_TYPE)
Q_DECLARE_METATYPE(Plenova::WB_ROTATE_TYPE)
Q_DECLARE_METATYPE(Plenova::WB_ELEMENT_ZPOS)
Q_DECLARE_METATYPE(Plenova::TabID)
Q_DECLARE_METATYPE(Plenova::ElementID)
Q_DECLARE_METATYPE(Plenova::ElementData)
Q_DECLARE_METATYPE(Plenova::PageData)
Q_DECLARE_METATYPE(Plenova::WhiteBoardDescribe)
Q_DECLARE_METATYPE(Plenova::ElementSeq)
Q_DECLARE_METATYPE(Plenova::PageDataSeq)
Q_DECLARE_METATYPE(Plenova::ElementIDSeq)
Q_DECLARE_METATYPE(Plenova::ElementPosSeq)
Q_DECLARE_METATYPE(Plenova::WhiteBoardDescribeSeq)
Q_DECLARE_METATYPE(QList<Plenova::PageData>)
