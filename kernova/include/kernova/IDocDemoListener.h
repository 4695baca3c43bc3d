// The events of one demonstration's board, on the platform thread; the last argument is the member
// whose terminal caused the event (the board's owner when pages are replayed at registration).
#pragma once

#include <string>

#include "kernova/IDocDemoManager.h"

class IDocDemoListener {
public:
    using M = IDocDemoManager;
    virtual void onClose(const std::string& member) = 0;
    virtual void onImportPage(const M::Page& page, const std::string& member) = 0;
    virtual void onChangeName(const std::string& name, const std::string& member) = 0;
    virtual void onChangeScale(M::ScaleType scale, const std::string& member) = 0;
    virtual void onChangeRotate(M::RotationType rotation, const std::string& member) = 0;
    virtual void onSetCurrentPage(int page, const std::string& member) = 0;
    virtual void onShowThumbnail(bool shown, const std::string& member) = 0;
    virtual void onAddElement(int page, const M::LineElement& line, const std::string& member) = 0;
    virtual void onDeleteElement(int page, const M::ElementID& id, const std::string& member) = 0;
    // Never sent by the core.
    virtual void onPageEvent(int page, const std::string& member) = 0;
    virtual void onSetHotspot(int page, int x, int y, const std::string& member) = 0;
    virtual void onScrollPage(short x, short y, const std::string& member) = 0;

protected:
    ~IDocDemoListener() = default;
};
