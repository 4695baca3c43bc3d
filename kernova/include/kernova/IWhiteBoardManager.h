// The meeting's shared white boards: boards, pages and elements, forwarded to the SDK with member
// ids turned into terminal ids on the caller's thread; every board event reaches one listener on
// the platform thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class IWhiteBoardListener;

class IWhiteBoardManager {
public:
    struct TabID {
        std::string memberId;
        int16_t number = 0;
    };
    typedef TabID ElementID;

    struct ElementData {
        ElementID id;
        int32_t values[5] = {0, 0, 0, 0, 0};  // the fourth is the kind (0 a line)
        std::string text;                     // any bytes
    };

    struct ElementPos {
        ElementID id;
        int32_t x = 0;
        int32_t y = 0;
    };

    struct PageData {
        int32_t page = 0;
        int32_t kind = 2;
        std::string name;
        std::vector<ElementData> elements;
    };

    struct WhiteBoardDescribe {
        TabID wbId;
        int32_t kind = 0;
        int32_t setting = 0;
        std::string name;
        std::string fileName;
        int32_t values[8] = {0, 0, 1, 0, 0, 0, 0, 0};  // width, height, scale, rotation, pages, page, 2 more
        bool thumbnails = false;
        bool flag = true;
        std::vector<std::string> terms;  // members allowed to mark
    };

    // Not owned; null stops the events. Installed on the platform thread (the call does not wait).
    virtual void setListener(IWhiteBoardListener* listener) = 0;
    virtual TabID createTabID() = 0;
    virtual void createWhiteBoard(const WhiteBoardDescribe& wbDesc) = 0;
    virtual void setMarkTerms(const TabID& wbId, bool bAll, const std::vector<std::string>& terms) = 0;
    virtual void importPage(const TabID& wbId, const std::vector<PageData>& pageDatas) = 0;
    virtual void close(const TabID& wbId) = 0;
    virtual void changeName(const TabID& wbId, const char* newName) = 0;
    virtual void changeScale(const TabID& wbId, int st) = 0;
    virtual void changeRatote(const TabID& wbId, int rt) = 0;
    virtual void setCurrentPage(const TabID& wbId, int iPage, int ainmID, int ainmFrames) = 0;
    virtual void showThumbnailPage(const TabID& wbId, bool b) = 0;
    virtual void addElement(const TabID& wbId, int iPage, const ElementData& element) = 0;
    virtual void deleteElement(const TabID& wbId, int iPage, const std::vector<ElementID>& elementIds) = 0;
    virtual void moveElement(const TabID& wbId, int iPage, const std::vector<ElementPos>& epos) = 0;
    virtual void modifyElement(const TabID& wbId, int iPage, const ElementData& element) = 0;
    virtual void setHotspot(const TabID& wbId, int iPage, int x, int y) = 0;
    virtual void queryPageElementByIDs(const TabID& wbId, int page, const std::vector<ElementID>& eIds) = 0;
    virtual ElementID createElementID() = 0;

protected:
    ~IWhiteBoardManager() = default;
};
