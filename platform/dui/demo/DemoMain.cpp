// dui-demo: one skinned window with every control kind of the toolkit.
//   dui-demo                     shows the window
//   dui-demo --screenshot DIR    saves one PNG per page into DIR and exits (the lists page with
//                                its popup open, drawn over the window as the screen shows it);
//                                prints what the rich edit holds, one "richedit." line per fact
#include <csignal>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include "dui/PictureObject.h"
#include "dui/TestDriver.h"
#include "dui/UIlib.h"

using namespace DuiLib;

namespace {

// A control that paints itself: a ring showing a share.
class CChartUI : public CControlUI {
public:
    const char* GetClass() const override { return "ChartUI"; }
    void SetShare(int percent) {
        share_ = percent;
        Invalidate();
    }
    void DoPaint(QPainter* painter, const RECT& rcPaint) override {
        CControlUI::DoPaint(painter, rcPaint);
        QRectF r(m_rcItem.left + 8, m_rcItem.top + 8, GetWidth() - 16, GetHeight() - 16);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(QPen(QColor(0xDD, 0xE3, 0xEA), 10));
        painter->drawEllipse(r);
        painter->setPen(QPen(QColor(0x3E, 0xAD, 0xF5), 10, Qt::SolidLine, Qt::RoundCap));
        painter->drawArc(r, 90 * 16, -share_ * 360 * 16 / 100);
        painter->setPen(QColor(0x37, 0x47, 0x4F));
        QFont f = m_pManager->GetFont(1);
        painter->setFont(f);
        painter->drawText(r, Qt::AlignCenter, QString("%1%").arg(share_));
        painter->restore();
    }

private:
    int share_ = 65;
};

const char* kListItem = R"(<HorizontalLayout height="30" inset="8,0,8,0" childpadding="8" bkcolor="#FFFFFFFF">
  <Control width="10" height="10" padding="0,10,0,0" bkcolor="#FF3EADF5" borderround="10,10"/>
  <Label name="rowText" textcolor="#FF37474F"/>
  <Label name="rowNote" width="90" align="right" font="2" textcolor="#FF90A4AE"/>
</HorizontalLayout>)";

// A small menu: a tool popup with a drop shadow that closes when the user clicks elsewhere.
class CDemoMenu : public CPopupWnd {
public:
    explicit CDemoMenu(std::function<void(const std::string&)> chosen)
        : CPopupWnd("DuiDemoMenu", "popup_menu.xml"), chosen_(std::move(chosen)) {
        SetShadow(6, 0x50000000);
    }
    std::function<void()> onFinal;

    void Notify(TNotifyUI& msg) override {
        if (msg.sType == DUI_MSGTYPE_ITEMCLICK) {
            chosen_(msg.pSender->GetText());
            Close(IDOK);
            return;
        }
        CPopupWnd::Notify(msg);
    }
    void OnFinalMessage(HWND h) override {
        CPopupWnd::OnFinalMessage(h);
        if (onFinal)
            onFinal();
        delete this;
    }

private:
    std::function<void(const std::string&)> chosen_;
};

struct DemoFile {
    const char* name;
    const char* state;
    const char* size;
};

const DemoFile kFiles[] = {
    {"Meeting notes.docx", "synced", "48 KB"}, {"Budget 2027.xlsx", "synced", "312 KB"},
    {"Roadmap.pdf", "changed", "1.2 MB"},      {"Team photo.jpg", "synced", "3.4 MB"},
    {"Release checklist.txt", "new", "6 KB"},  {"Logo.svg", "synced", "22 KB"},
    {"Interview.mp3", "uploading", "18 MB"},   {"Contract draft.docx", "changed", "96 KB"},
    {"Screenshots.zip", "synced", "27 MB"},    {"Minutes 12-03.txt", "new", "3 KB"},
    {"Prototype.fig", "synced", "8.1 MB"},     {"Customer list.csv", "changed", "640 KB"},
    {"Welcome.html", "synced", "14 KB"},       {"Backlog.md", "new", "9 KB"},
};

// A chat message as the client's templates write it: a font table with a Chinese face in code page
// 936 escapes, a colour table, character and paragraph formats and \uN characters.
const char* kMessageRtf =
    R"({\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \'ce\'a2\'c8\'ed\'d1\'c5\'ba\'da;})"
    R"({\f1\fswiss\fcharset0 DejaVu Sans;}{\f2\fmodern\fcharset0 DejaVu Sans Mono;}})"
    R"({\colortbl ;\red30\green136\blue229;\red229\green57\blue53;\red255\green241\blue118;\red96\green125\blue139;})"
    R"(\viewkind4\uc1\pard\sa60\f1\fs18\cf4 Alice  12:47\par)"
    R"(\pard\sa120\sl276\slmult1\f0\fs24\cf0 Hello: \b bold\b0 , \i italic\i0 , \ul underlined\ul0 , \cf2 red\cf0 , )"
    R"(\cf1\fs32 big blue\cf0\fs24  and a \highlight3 highlighted\highlight0  word.\par)"
    R"(\pard\qc\sa120\f1\fs28\b A centred paragraph\b0\par)"
    R"(\pard\li720\sa120\f2\fs20 An indented paragraph: \u20320?\u22909? means hello; a coffee is 2 \u8364?.\par)"
    R"(\pard\f1\fs22 Notes at https://example.test/dui/notes and a picture: })";

class CDemoWnd : public WindowImplBase {
public:
    CDemoWnd() : WindowImplBase("DuiDemoWnd", "demo.xml", true) {}
    ~CDemoWnd() override {
        if (menu_)
            menu_->onFinal = nullptr;
    }

    void InitWindow() override {
        pages_ = static_cast<CTabLayoutUI*>(m_PaintManager.FindControl("pages"));
        auto* list = static_cast<CContainerUI*>(m_PaintManager.FindControl("list"));
        CDialogBuilder builder;
        for (int i = 1; i <= 24; ++i) {
            CControlUI* row = i == 1 ? builder.Create(kListItem, nullptr, this, &m_PaintManager)
                                     : builder.Create(this, &m_PaintManager);
            auto* box = static_cast<CContainerUI*>(row->GetInterface("Container"));
            box->FindSubControl("rowText")->SetText("List row " + std::to_string(i));
            box->FindSubControl("rowNote")->SetText(i % 3 == 0 ? "every third" : "");
            if (i % 2 == 0)
                row->SetBkColor(0xFFF5F8FA);
            list->Add(row);
        }
        auto* files = static_cast<CListUI*>(m_PaintManager.FindControl("demoList"));
        for (const DemoFile& f : kFiles) {
            auto* row = new CListTextElementUI;
            files->Add(row);
            row->SetText(0, f.name);
            row->SetText(1, f.state);
            row->SetText(2, f.size);
        }
        static_cast<CComboUI*>(m_PaintManager.FindControl("demoCombo"))->SelectItem(0);
    }

    // Opens the menu under the "Show popup" button; returns it.
    CDemoMenu* ShowMenu() {
        if (menu_)
            return menu_;
        menu_ = new CDemoMenu([this](const std::string& item) { SetStatus("menu: " + item); });
        menu_->onFinal = [this] { menu_ = nullptr; };
        if (!menu_->CreatePopup(m_hWnd, true)) {
            delete menu_;
            menu_ = nullptr;
            return nullptr;
        }
        RECT rc = m_PaintManager.FindControl("btnPopup")->GetPos();
        POINT pt{rc.left, rc.bottom + 4};
        ::ClientToScreen(m_hWnd, &pt);
        menu_->ShowAt(pt);
        return menu_;
    }
    CDemoMenu* GetMenu() const { return menu_; }

    CControlUI* CreateControl(const std::string& cls) override {
        if (EqualsNoCase(cls, "Chart"))
            return new CChartUI;
        return nullptr;
    }

    void Notify(TNotifyUI& msg) override {
        const std::string name = msg.pSender ? msg.pSender->GetName() : std::string();
        if (msg.sType == DUI_MSGTYPE_SELECTCHANGED && msg.wParam) {
            int page = name == "navControls"  ? 0
                       : name == "navLayouts" ? 1
                       : name == "navText"    ? 2
                       : name == "navLists"   ? 3
                       : name == "navRich"    ? 4
                                              : -1;
            if (page >= 0 && pages_)
                pages_->SelectItem(page);
            // Rows of a hidden page cannot be selected: the first showing selects one.
            auto* files = static_cast<CListUI*>(m_PaintManager.FindControl("demoList"));
            if (page == 3 && files->GetCurSel() < 0)
                files->SelectItem(2);
            // Filled on the first showing, so the picture starts with its first frame in view.
            if (page == 4 && GetRich()->GetTextLength() == 0)
                FillRichEdit();
        } else if (msg.sType == DUI_MSGTYPE_VALUECHANGED || msg.sType == DUI_MSGTYPE_MOVEVALUECHANGED) {
            int v = static_cast<CSliderUI*>(msg.pSender)->GetValue();
            static_cast<CProgressUI*>(m_PaintManager.FindControl("progress"))->SetValue(v);
            m_PaintManager.FindControl("progressText")->SetText(std::to_string(v) + " %");
            static_cast<CChartUI*>(m_PaintManager.FindControl("chart"))->SetShare(v);
        } else if (msg.sType == DUI_MSGTYPE_TEXTCHANGED && name == "demoEdit") {
            FilterFiles(msg.pSender->GetText());
        } else if (msg.sType == DUI_MSGTYPE_ITEMSELECT && name == "demoCombo") {
            SetStatus("state: " + static_cast<CComboUI*>(msg.pSender)->GetText());
        } else if (msg.sType == DUI_MSGTYPE_LINK && msg.pSender->GetInterface("RichEdit")) {
            // wParam and lParam: the link's character range
            SetStatus("link: " + GetRich()->GetCharFormatAt(long(msg.wParam) + 1).sLink);
        } else if (msg.sType == DUI_MSGTYPE_LINK) {
            SetStatus("link: " + static_cast<CLabelUI*>(msg.pSender)->GetLinkContent(int(msg.wParam)));
        }
        WindowImplBase::Notify(msg);
    }

    void OnClick(TNotifyUI& msg) override {
        SetStatus("click: " + msg.pSender->GetName());
        if (msg.pSender->GetName() == "btnPopup")
            ShowMenu();
        WindowImplBase::OnClick(msg);
    }

    // The rich edit cannot outlive its text widget, which goes with the window: it leaves first.
    LRESULT OnClose(UINT, WPARAM, LPARAM, BOOL& bHandled) override {
        bHandled = FALSE;
        PostQuitMessage(0);
        return 0;
    }

    void SelectPage(int page) {
        const char* names[] = {"navControls", "navLayouts", "navText", "navLists", "navRich"};
        static_cast<COptionUI*>(m_PaintManager.FindControl(names[page]))->Selected(true);
    }

    // Prints what the rich edit holds: its paragraphs, its objects and its detected links.
    void DescribeRichEdit() {
        CRichEditUI* rich = GetRich();
        QString text = QString::fromStdString(rich->GetText());
        for (const QString& line : text.split('\n'))
            std::printf("richedit.text=%s\n", line.toUtf8().constData());
        for (LONG i = 0; i < rich->GetObjectCount(); ++i) {
            REOBJECT reo;
            if (rich->GetObject(i, &reo, REO_GETOBJ_POLEOBJ) != S_OK)
                continue;
            int frames = 0;
            IPictureObject* pic = nullptr;
            if (reo.poleobj->QueryInterface(IID_IPictureObject, reinterpret_cast<void**>(&pic)) == S_OK) {
                frames = pic->GetFrameCount();
                pic->Release();
            }
            reo.poleobj->Release();
            std::printf("richedit.object=%ld frames=%d\n", long(reo.cp), frames);
        }
        const long length = rich->GetTextLength();
        for (long pos = 0; pos < length;) {
            std::string link = rich->GetCharFormatAt(pos + 1).sLink;
            long end = pos + 1;
            while (!link.empty() && end < length && rich->GetCharFormatAt(end + 1).sLink == link)
                ++end;
            if (!link.empty())
                std::printf("richedit.link=%ld,%ld %s\n", pos, end, link.c_str());
            pos = end;
        }
        std::fflush(stdout);
    }

private:
    CRichEditUI* GetRich() { return static_cast<CRichEditUI*>(m_PaintManager.FindControl("demoRich")); }

    void FillRichEdit() {
        CRichEditUI* rich = GetRich();
        rich->SetTextEx(kMessageRtf);
        IOleObject* ole = nullptr;
        std::string gif = CPaintManagerUI::GetResourcePath() + "blink.gif";
        if (CreatePictureObject(gif, IID_IOleObject, reinterpret_cast<void**>(&ole)) != S_OK) {
            SetStatus("cannot read " + gif);
            return;
        }
        REOBJECT reo;
        reo.cp = rich->GetTextLength();
        reo.poleobj = ole;
        if (rich->InsertObject(&reo) != S_OK)
            SetStatus("cannot insert " + gif);
        ole->Release();
    }
    void FilterFiles(const std::string& text) {
        auto* files = static_cast<CListUI*>(m_PaintManager.FindControl("demoList"));
        QString want = QString::fromStdString(text);
        for (int i = 0; i < files->GetCount(); ++i)
            files->GetItemAt(i)->SetVisible(
                QString::fromStdString(static_cast<CListTextElementUI*>(files->GetItemAt(i))->GetText(0))
                    .contains(want, Qt::CaseInsensitive));
    }
    void SetStatus(const std::string& text) {
        if (CControlUI* s = m_PaintManager.FindControl("status"))
            s->SetText(text);
    }
    CTabLayoutUI* pages_ = nullptr;
    CDemoMenu* menu_ = nullptr;
};

// The window with the given windows drawn over it where they are on the screen, as a compositing
// window manager shows them (the screen of a bare X server has no translucency).
QImage GrabWithWindows(QWidget* window, std::initializer_list<QWidget*> over) {
    QImage image = window->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const QPoint origin = window->mapToGlobal(QPoint(0, 0));
    for (QWidget* w : over)
        if (w && w->isVisible())
            painter.drawImage(w->mapToGlobal(QPoint(0, 0)) - origin, w->grab().toImage());
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    signal(SIGPIPE, SIG_IGN);
    QApplication app(argc, argv);
    std::string shotDir;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--screenshot") == 0)
            shotDir = argv[i + 1];

    CPaintManagerUI::SetInstance(nullptr);
    CPaintManagerUI::SetResourcePath(CPaintManagerUI::GetInstancePath() + "skin/duidemo");
    auto* wnd = new CDemoWnd;
    if (!wnd->Create(nullptr, "dui-demo", UI_WNDSTYLE_FRAME, WS_EX_APPWINDOW)) {
        delete wnd;
        return 1;
    }
    wnd->CenterWindow();
    if (!shotDir.empty()) {
        QTimer::singleShot(300, [wnd, shotDir] {
            CTestDriver drv(wnd->GetHWND());
            const char* files[] = {"dui-demo-controls.png", "dui-demo-layouts.png", "dui-demo-text.png",
                                   "dui-demo-lists.png", "dui-demo-richedit.png"};
            for (int page = 0; page < 5; ++page) {
                wnd->SelectPage(page);
                if (page == 0) {
                    drv.MoveTo("btnImage");  // shows the hot image
                }
                CTestDriver::Pump(std::chrono::milliseconds(100));
                if (page == 3) {
                    CDemoMenu* menu = wnd->ShowMenu();
                    CTestDriver::Pump(std::chrono::milliseconds(100));
                    QImage shot =
                        GrabWithWindows(wnd->GetWidget(),
                                        {menu && menu->GetShadow() ? menu->GetShadow()->GetWidget() : nullptr,
                                         menu ? menu->GetWidget() : nullptr});
                    shot.save(QString::fromStdString(shotDir + "/" + files[page]));
                    continue;
                }
                drv.SaveGrab(shotDir + "/" + files[page]);
                if (page == 4)
                    wnd->DescribeRichEdit();
            }
            wnd->Close();
        });
    }
    CPaintManagerUI::MessageLoop();
    delete wnd;
    CPaintManagerUI::Term();
    return 0;
}
