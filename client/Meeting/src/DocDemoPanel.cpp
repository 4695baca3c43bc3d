#include "Meeting/DocDemoPanel.h"

#include <QWidget>

#include <algorithm>

#include "Meeting/VideoUI.h"
#include "kernova/IDocDemoHandler.h"

using namespace DuiLib;
using namespace meeting_wnd;

namespace {

constexpr char kBorderGrey[] = "#FFCCCCCC";
constexpr char kBorderRed[] = "#FFFF0000";

std::string BareOfJid(const std::string& jid) { return jid.substr(0, jid.find('/')); }

}  // namespace

void DuiLib::CDocDemoDisplay::DoEvent(TEventUI& event) {
    if (!IsMouseEnabled() && event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND) {
        if (GetParent())
            GetParent()->DoEvent(event);
        else
            CControlUI::DoEvent(event);
        return;
    }
    switch (event.Type) {
    case UIEVENT_SETFOCUS: m_focused = true; break;
    case UIEVENT_KILLFOCUS: m_focused = false; break;
    case UIEVENT_BUTTONDOWN: m_press = event.ptMouse; break;
    case UIEVENT_BUTTONUP: {
        const SIZE at = GetScrollPos();
        const int y = std::max<int>(0, at.cy + (event.ptMouse.y - m_press.y));
        if (y <= GetScrollRange().cy)
            SetScrollPos(SIZE{at.cx, y});
        break;
    }
    case UIEVENT_SETCURSOR:
        if (m_pManager && m_pManager->GetPaintWidget())
            m_pManager->GetPaintWidget()->setCursor(Qt::OpenHandCursor);
        return;
    default: break;
    }
    CVerticalLayoutUI::DoEvent(event);
}

CDocDemoHandler::CDocDemoHandler(stContext context)
    : m_context(std::move(context)), m_fetcher(m_context.notify) {}

CDocDemoHandler::~CDocDemoHandler() { m_fetcher.Stop(); }

CControlUI* CDocDemoHandler::Find(const std::string& name) const {
    return m_context.manager ? m_context.manager->FindControl(name) : nullptr;
}

CTabLayoutUI* CDocDemoHandler::Tab(const std::string& name) const {
    return static_cast<CTabLayoutUI*>(Find(name));
}

CPageDisplayUI* CDocDemoHandler::DocPage() const { return static_cast<CPageDisplayUI*>(Find("DocPage")); }

CControlUI* CDocDemoHandler::Item(int page) const {
    auto* list = static_cast<CContainerUI*>(Find("DocumentThumbnailLayout"));
    if (!list || page < 0 || page >= list->GetCount())
        return nullptr;
    return list->GetItemAt(page);
}

int CDocDemoHandler::ItemCount() const {
    auto* list = static_cast<CContainerUI*>(Find("DocumentThumbnailLayout"));
    return list ? list->GetCount() : 0;
}

int CDocDemoHandler::PageShown() const {
    CControlUI* view = Find("DocumentOriginalLayout");
    return view ? static_cast<int>(view->GetTag()) : -1;
}

std::string CDocDemoHandler::ImageName(int page) const {
    return PageImageName(m_id.memberId, m_id.number, page);
}

bool CDocDemoHandler::Presenting() const { return m_context.meetings && m_context.meetings->IsPresenter(); }

void CDocDemoHandler::InitPage() {
    for (const char* name : {"CtrlZBtn", "CtrlVBtn"})
        if (CControlUI* button = Find(name))
            button->SetEnabled(false);
}

CControlUI* CDocDemoHandler::CreateControl(const std::string& className) {
    if (className == "WBPageUI" || className == "Video")
        return CreateMeetingControl(className);
    return nullptr;
}

void CDocDemoHandler::OnNewDocDemo(const std::shared_ptr<IDocDemoHandler>& demo) {
    if (!m_demo)
        ShowDocDemo(demo);
}

void CDocDemoHandler::ShowDocDemo(const std::shared_ptr<IDocDemoHandler>& demo) {
    if (!demo)
        return;
    m_demo = demo;
    m_id = demo->getDocDemoID();
    m_fetcher.Start(m_context.window, demo,
                    {[this](int page, QImage picture, uint64_t run) { OnPageImage(page, picture, run); },
                     [this](int page, int code, const std::string& text, uint64_t run) {
                         OnPageImageFailed(page, code, text, run);
                     }});
    const std::string own = m_context.ownJid ? m_context.ownJid() : std::string();
    const bool owner = !own.empty() && BareOfJid(m_id.memberId) == BareOfJid(own);
    const std::string ownerName =
        m_context.nameOf ? m_context.nameOf(BareOfJid(m_id.memberId)) : m_id.memberId;
    for (const char* label : {"LabelText2", "LabelText3"})
        if (CControlUI* control = Find(label))
            control->SetText(ownerName);
    CControlUI* controls = Find("DocDemoCtrlLayout");
    if (controls)
        controls->SetVisible(owner);
    auto* tabs = Tab("MainTabLayout");
    if (tabs)
        tabs->SelectItem(kDocPage);
    if (m_context.meetings)
        m_context.meetings->SetPresenter(owner);

    m_info = demo->getDocDemoInfo();
    CControlUI* view = Find("DocumentOriginalLayout");
    CPageDisplayUI* page = DocPage();
    if (view)
        view->SetTag(static_cast<UINT_PTR>(-1));  // so that the current page is selected below
    if (page) {
        page->SetTag(static_cast<UINT_PTR>(m_info.currentPage));
        page->SetPageImageCache(this);
        page->SetMouseEnabled(owner);
        page->SetPageSize(m_info.pageWidth, m_info.pageHeight);
    }
    // the page view in the tab's space, less the control row when it shows
    if (tabs && view) {
        RECT rc = tabs->GetPos();
        const int width = tabs->GetFixedWidth() > 0 ? tabs->GetFixedWidth() : rc.right - rc.left;
        int height = tabs->GetFixedHeight() > 0 ? tabs->GetFixedHeight() : rc.bottom - rc.top;
        if (controls && controls->IsVisible())
            height -= controls->GetFixedHeight();
        // the skin's own rows beside the page
        if (CControlUI* area = Find("DocumentLayoutSwitch"))
            if (auto* parent = static_cast<CContainerUI*>(area->GetParent()))
                for (int i = 0; i < parent->GetCount(); ++i) {
                    CControlUI* row = parent->GetItemAt(i);
                    if (row != area && row != controls && row->IsVisible())
                        height -= row->GetFixedHeight();
                }
        const stPageView fit = FitPageView(width, height, m_info.pageWidth, m_info.pageHeight);
        view->SetFixedWidth(fit.size.width);
        view->SetFixedHeight(fit.size.height);
        view->SetPadding(RECT{std::max(0, fit.padLeft), std::max(0, fit.padTop), 0, 0});
    }
    // thumbnails
    auto* list = static_cast<CTileLayoutUI*>(Find("DocumentThumbnailLayout"));
    if (list && tabs) {
        RECT rc = tabs->GetPos();
        const int width = tabs->GetFixedWidth() > 0 ? tabs->GetFixedWidth() : rc.right - rc.left;
        const RECT inset = list->GetInset();
        const stThumbnail t = ThumbnailLayout(width, inset.left, inset.right, list->GetChildPadding(),
                                              m_info.pageWidth, m_info.pageHeight);
        list->RemoveAll();
        for (int i = 0; i < m_info.pageCount; ++i) {
            CDialogBuilder builder;
            CControlUI* item =
                builder.Create("VeltisDoc_PagetList_Item.xml", nullptr, this, m_context.manager);
            if (!item)
                break;
            item->SetTag(static_cast<UINT_PTR>(i));
            item->SetName(std::to_string(i));
            item->SetFixedWidth(t.item.width);
            item->SetFixedHeight(t.item.height);
            list->Add(item);
            if (auto* image =
                    static_cast<CPageDisplayUI*>(m_context.manager->FindSubControlByName(item, "Image"))) {
                image->SetTag(static_cast<UINT_PTR>(i));
                image->SetPageImageCache(this);
                image->SetMouseEnabled(false);
                image->SetFixedWidth(t.picture.width);
                image->SetFixedHeight(t.picture.height);
                image->SetPageSize(m_info.pageWidth, m_info.pageHeight);
            }
            if (CControlUI* index = m_context.manager->FindSubControlByName(item, "IndexLabel")) {
                index->SetText(std::to_string(i + 1));
                index->SetAttribute("pos", "0," + std::to_string(t.item.height - 20) + "," +
                                               std::to_string(t.item.width) + "," +
                                               std::to_string(t.item.height));
            }
            if (CControlUI* layout = m_context.manager->FindSubControlByName(item, "ThumbnailPageLayout"))
                layout->SetPadding(RECT{t.padLeft, t.padTop, 0, 0});
            if (CControlUI* refresh = m_context.manager->FindSubControlByName(item, "refresh_doc_page"))
                refresh->SetTag(static_cast<UINT_PTR>(i));
        }
        list->SetItemSize(SIZE{t.item.width, t.item.height});
    }
    ShowPage(m_info.currentPage);
    if (CTabLayoutUI* sw = Tab("DocumentLayoutSwitch"))
        sw->SelectItem(0);
    if (m_context.meetings)
        m_context.meetings->AttachDocDemo(demo);
}

void CDocDemoHandler::CloseDocDemo() {
    const int count = ItemCount();
    m_fetcher.Stop();
    if (m_context.manager) {
        for (int i = 0; i < count; ++i)
            m_context.manager->RemoveImage(ImageName(i));
        for (const std::string& name : m_kept.Names())
            m_context.manager->RemoveImage(name);
    }
    m_kept.Clear();
    m_demo.reset();
    if (auto* list = static_cast<CContainerUI*>(Find("DocumentThumbnailLayout")))
        list->RemoveAll();
    m_history.Clear();
    UpdateUndoButtons();
    if (auto* thumbs = static_cast<COptionUI*>(Find("ShowThumbnailBtn")))
        thumbs->Selected(false);
    if (m_context.meetings)
        m_context.meetings->SetPresenter(false);
    if (CTabLayoutUI* tabs = Tab("MainTabLayout"); tabs && tabs->GetCurSel() == kDocPage)
        tabs->SelectItem(kMeetingPage);
}

void CDocDemoHandler::OnMeetingWndClose() {
    CTabLayoutUI* tabs = Tab("MainTabLayout");
    if (tabs && tabs->GetCurSel() == kDocPage && m_demo && Presenting())
        m_demo->close();
}

void CDocDemoHandler::SelectThumbnail(int page) {
    const int shown = PageShown();
    if (shown != page)
        if (CControlUI* old = Item(shown))
            old->SetAttribute("bordercolor", kBorderGrey);
    if (CControlUI* item = Item(page))
        item->SetAttribute("bordercolor", kBorderRed);
}

void CDocDemoHandler::SetLines(CPageDisplayUI* control, int page) {
    if (!control || !m_demo)
        return;
    meeting::ElementList lines;
    if (std::shared_ptr<const IDocDemoManager::Page> p = m_demo->getPage(page))
        for (const auto& line : p->elements)
            if (line)
                lines.push_back(std::make_shared<IDocDemoManager::LineElement>(*line));
    control->SetElements(std::move(lines));
}

void CDocDemoHandler::SelectPage(int page) {
    CControlUI* view = Find("DocumentOriginalLayout");
    if (!view || PageShown() == page)
        return;
    m_history.Clear();
    UpdateUndoButtons();
    view->SetTag(static_cast<UINT_PTR>(page));
    CPageDisplayUI* control = DocPage();
    const std::string name = ImageName(page);
    if (control) {
        control->SetTag(static_cast<UINT_PTR>(page));
        control->SetBkImage(name);
    }
    auto* tab = static_cast<CTabLayoutUI*>(view);
    if (m_context.manager && m_context.manager->GetImage(name)) {
        tab->SelectItem(1);
    } else {
        tab->SelectItem(0);
        m_fetcher.Request(page, true);
    }
    SetLines(control, page);
    if (m_context.manager)
        if (CControlUI* refresh = m_context.manager->FindSubControlByName(view, "refresh_doc_page"))
            refresh->SetTag(static_cast<UINT_PTR>(page));
}

void CDocDemoHandler::ShowPage(int page) {
    SelectThumbnail(page);
    SelectPage(page);
}

void CDocDemoHandler::MoveTo(int page) {
    ShowPage(page);
    if (m_demo)
        m_demo->gotoPage(page);
}

void CDocDemoHandler::UpdateUndoButtons() {
    if (CControlUI* undo = Find("CtrlZBtn"))
        undo->SetEnabled(m_history.CanUndo());
    if (CControlUI* redo = Find("CtrlVBtn"))
        redo->SetEnabled(m_history.CanRedo());
}

void CDocDemoHandler::OnPageImported(const M::Page& page, const std::string&) {
    if (!m_demo || !Item(page.number))
        return;
    if (PageShown() == page.number) {
        meeting::ElementList lines;
        for (const auto& line : page.elements)
            if (line)
                lines.push_back(std::make_shared<IDocDemoManager::LineElement>(*line));
        if (CPageDisplayUI* control = DocPage())
            control->SetElements(std::move(lines));
    }
    m_fetcher.Request(page.number, false);
}

void CDocDemoHandler::OnCurrentPageChanged(int page, const std::string&) {
    if (CTabLayoutUI* sw = Tab("DocumentLayoutSwitch"))
        sw->SelectItem(0);
    ShowPage(page);
}

void CDocDemoHandler::OnShowThumbnail(bool shown, const std::string&) {
    if (CTabLayoutUI* sw = Tab("DocumentLayoutSwitch"))
        sw->SelectItem(shown ? 1 : 0);
}

void CDocDemoHandler::OnElementAdded(int page, const M::LineElement& line, const std::string&) {
    if (PageShown() == page)
        if (CPageDisplayUI* control = DocPage())
            control->AddOrUpdateElement(line);
}

void CDocDemoHandler::OnElementDeleted(int page, const M::ElementID& id, const std::string&) {
    if (PageShown() == page)
        if (CPageDisplayUI* control = DocPage())
            control->RemoveElement(id);
}

void CDocDemoHandler::OnPagePainted(CPageDisplayUI* control) {
    if (!control || !m_context.manager || !m_demo)
        return;
    const std::string name = control->GetBkImage();
    const CKeptPictures::stTouch t = m_kept.Touch(name);
    if (!t.added)
        return;
    if (!t.dropped.empty())
        m_context.manager->RemoveImage(t.dropped);
    if (!m_context.manager->GetImage(name))
        m_fetcher.Request(static_cast<int>(control->GetTag()), true);
}

void CDocDemoHandler::OnPageImage(int page, const QImage& picture, uint64_t run) {
    if (!m_demo || run != m_fetcher.Run() || !m_context.manager)
        return;  // from a demonstration closed since
    const std::string name = ImageName(page);
    m_context.manager->RemoveImage(name);
    const bool added = !picture.isNull() && m_context.manager->AddImage(name, picture);
    if (PageShown() == page) {
        if (auto* view = Tab("DocumentOriginalLayout"))
            view->SelectItem(1);
        if (CPageDisplayUI* control = DocPage(); control && added) {
            control->SetBkImage(name);
            control->Invalidate();
        }
    }
    if (CControlUI* item = Item(page)) {
        if (added)
            if (CControlUI* image = m_context.manager->FindSubControlByName(item, "Image")) {
                image->SetBkImage(name);
                image->Invalidate();
            }
        if (auto* layout = static_cast<CTabLayoutUI*>(
                m_context.manager->FindSubControlByName(item, "ThumbnailPageLayout")))
            layout->SelectItem(1);
    }
}

void CDocDemoHandler::OnPageImageFailed(int page, int, const std::string&, uint64_t run) {
    if (!m_demo || run != m_fetcher.Run() || !m_context.manager)
        return;
    if (PageShown() == page)
        if (auto* view = Tab("DocumentOriginalLayout"))
            view->SelectItem(2);
    if (CControlUI* item = Item(page))
        if (auto* layout = static_cast<CTabLayoutUI*>(
                m_context.manager->FindSubControlByName(item, "ThumbnailPageLayout")))
            layout->SelectItem(2);
}

bool CDocDemoHandler::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!Presenting() || !m_demo || !m_context.manager)
        return false;
    const int page = PageShown();
    const int count = ItemCount();
    if (msg == WM_KEYUP) {
        if (std::optional<int> to = KeyMove(static_cast<int>(wParam), page, count))
            MoveTo(*to);
        return false;
    }
    const POINT pt{static_cast<short>(lParam & 0xFFFF), static_cast<short>((lParam >> 16) & 0xFFFF)};
    if (msg == WM_LBUTTONDBLCLK) {
        for (CControlUI* at = m_context.manager->FindControl(pt); at; at = at->GetParent()) {
            if (at->GetName() != "ThumbnailPageLayout")
                continue;
            CControlUI* item = at->GetParent();
            const int target = item ? static_cast<int>(item->GetTag()) : page;
            if (target != page) {
                ShowPage(target);
                if (auto* thumbs = static_cast<COptionUI*>(Find("ShowThumbnailBtn")))
                    thumbs->Selected(false);
                m_demo->showThumbnail(false);
                m_demo->gotoPage(target);
            }
            break;
        }
        return false;
    }
    if (msg == WM_MOUSEWHEEL) {
        POINT client = pt;  // the wheel's point is the screen's
        ::ScreenToClient(m_context.window, &client);
        CControlUI* at = m_context.manager->FindControl(client);
        if (at && at->GetName() == "DocPage")
            if (std::optional<int> to = WheelMove(static_cast<short>((wParam >> 16) & 0xFFFF), page, count))
                MoveTo(*to);
    }
    return false;
}

bool CDocDemoHandler::Notify(TNotifyUI& msg) {
    if (!msg.pSender)
        return false;
    const std::string name = msg.pSender->GetName();
    if (msg.sType == DUI_MSGTYPE_SELECTCHANGED && name == "LabelBtn") {
        if (static_cast<COptionUI*>(msg.pSender)->IsSelected())
            if (auto* view = static_cast<CContainerUI*>(Find("DocumentOriginalLayout"))) {
                view->SetMouseChildEnabled(true);
                view->SetMouseEnabled(false);
            }
        return true;
    }
    if (msg.sType == DUI_MSGTYPE_SELECTCHANGED && name == "ShowThumbnailBtn") {
        const bool selected = static_cast<COptionUI*>(msg.pSender)->IsSelected();
        msg.pSender->SetText(selected ? "返回" : "缩略图");
        for (const char* button : {"CtrlZBtn", "CtrlVBtn", "LabelBtn"})
            if (CControlUI* control = Find(button))
                control->SetMouseEnabled(!selected);
        if (CTabLayoutUI* sw = Tab("DocumentLayoutSwitch"))
            sw->SelectItem(selected ? 1 : 0);
        if (m_demo && Presenting())
            m_demo->showThumbnail(selected);
        return true;
    }
    if ((msg.sType == DUI_MSGTYPE_MOUSEENTER || msg.sType == DUI_MSGTYPE_MOUSELEAVE) &&
        name == "ThumbnailPageLayout") {
        CControlUI* item = msg.pSender->GetParent();
        if (item && static_cast<int>(item->GetTag()) != PageShown())
            item->SetAttribute("bordercolor", msg.sType == DUI_MSGTYPE_MOUSEENTER ? kBorderRed : kBorderGrey);
        return true;
    }
    if (msg.sType == "docdemo_addelement" && msg.lParam) {
        if (!m_demo)
            return true;
        auto* line = reinterpret_cast<IDocDemoManager::LineElement*>(msg.lParam);
        const int page = static_cast<int>(msg.pSender->GetTag());
        line->id = m_demo->addElement(page, *line);
        m_history.Drawn(page, *line);
        UpdateUndoButtons();
        return true;
    }
    return false;
}

bool CDocDemoHandler::OnClick(TNotifyUI& msg) {
    const std::string name = msg.pSender ? msg.pSender->GetName() : std::string();
    if (name == "CtrlZBtn") {
        if (m_demo)
            if (std::optional<CDrawHistory::stEntry> e = m_history.Undo()) {
                m_demo->deleteElement(e->page, e->line.id);
                if (PageShown() == e->page)
                    if (CPageDisplayUI* control = DocPage())
                        control->RemoveElement(e->line.id);
            }
        UpdateUndoButtons();
        return true;
    }
    if (name == "CtrlVBtn") {
        if (m_demo)
            if (std::optional<CDrawHistory::stEntry> e = m_history.Redo()) {
                e->line.id = m_demo->addElement(e->page, e->line);
                m_history.Readded(e->line.id);
                if (PageShown() == e->page)
                    if (CPageDisplayUI* control = DocPage())
                        control->AddOrUpdateElement(e->line);
            }
        UpdateUndoButtons();
        return true;
    }
    if (name == "StopDocDemoBtn") {
        if (m_demo && m_context.ask && m_context.ask("正在文档演示给其它成员，确定要停止文档演示吗？"))
            if (IDocDemoManager* docs = m_context.meetings ? m_context.meetings->DocDemoManager() : nullptr) {
                docs->closeDocDemo(m_demo);
                if (CControlUI* view = Find("DocumentOriginalLayout"))
                    if (auto* parent = static_cast<CContainerUI*>(view->GetParent()))
                        parent->SetScrollPos(SIZE{0, 0});
            }
        return true;
    }
    if (name == "refresh_doc_page") {
        m_fetcher.Request(static_cast<int>(msg.pSender->GetTag()), false);
        for (CControlUI* at = msg.pSender->GetParent(); at; at = at->GetParent())
            if (auto* tab = dynamic_cast<CTabLayoutUI*>(at)) {
                tab->SelectItem(0);
                break;
            }
        return false;
    }
    return false;
}
