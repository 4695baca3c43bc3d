// The live-class page of the main window: the user's schools, their classes and the classes'
// members as trees in "treeTavlo" (one per school). A click on a school or a class asks the
// live-class service for its information and the level below; the answers (0xA160-0xA165) reach
// the trees, a class left (0xA166) leaves them. A class's "管理" button opens the class page of the
// service in the browser window; a member's picture stored (0xA013, read first) shows on each of
// the member's nodes. While the window is open it also hears the service's school and
// class changes and its notices, which go to the chat page as received messages. UI thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Services/ClientServices.h"
#include "Trees/TavloTreeHelper.h"
#include "WindowParts/PageHost.h"

class CTavloInforms;
class ILiveClassService;
struct stTavloLeave;

class CTavloUI : public IWndEventMsgHandler {
public:
    // services.liveClasses: required, outlives the page.
    CTavloUI(CPageHost& host, const ClientServices& services);
    ~CTavloUI() override;

    // The program's maker of the page: none without a live-class service.
    static MainWndPageMaker Maker(const ClientServices& services);

    // The box over the main window (NimbrelMessageBox's form).
    using Box = std::function<void(HWND, const std::string& text, const std::string& caption)>;
    void SetBox(Box box) { m_box = std::move(box); }

    void InitPage() override;
    // Every live-class answer is taken (its payload freed here), also an empty one.
    LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) override;
    // School and class clicks; the trees' heights after a node opened or closed.
    bool Notify(DuiLib::TNotifyUI& msg) override;
    // "management_class_btn" of a class node.
    bool OnClick(DuiLib::TNotifyUI& msg) override;

    CTavloTreeHelper& Trees() { return m_trees; }

private:
    void OnClassLeft(const stTavloLeave& leave);

    CPageHost& m_host;
    ClientServices m_services;
    ILiveClassService& m_liveClasses;
    std::unique_ptr<CTavloInforms> m_informs;
    CTavloTreeHelper m_trees;
    Box m_box;
};
