// dui-demo: one skinned window with every control kind of the toolkit.
//   dui-demo                     shows the window
//   dui-demo --screenshot DIR    saves one PNG per page into DIR and exits
#include <csignal>
#include <cmath>
#include <cstring>
#include <string>

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>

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

class CDemoWnd : public WindowImplBase {
public:
    CDemoWnd() : WindowImplBase("DuiDemoWnd", "demo.xml", true) {}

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
    }

    CControlUI* CreateControl(const std::string& cls) override {
        if (EqualsNoCase(cls, "Chart"))
            return new CChartUI;
        if (EqualsNoCase(cls, "Edit")) {
            auto* host = new CWidgetHostUI;
            auto* edit = new QLineEdit;
            edit->setPlaceholderText("A hosted QLineEdit");
            edit->setStyleSheet("QLineEdit { border: 1px solid #B0BEC5; border-radius: 3px; padding: 0 6px; background: white; }");
            host->SetWidget(edit);
            return host;
        }
        return nullptr;
    }

    void Notify(TNotifyUI& msg) override {
        const std::string name = msg.pSender ? msg.pSender->GetName() : std::string();
        if (msg.sType == DUI_MSGTYPE_SELECTCHANGED && msg.wParam) {
            int page = name == "navControls" ? 0 : name == "navLayouts" ? 1 : name == "navText" ? 2 : -1;
            if (page >= 0 && pages_)
                pages_->SelectItem(page);
        } else if (msg.sType == DUI_MSGTYPE_VALUECHANGED || msg.sType == DUI_MSGTYPE_MOVEVALUECHANGED) {
            int v = static_cast<CSliderUI*>(msg.pSender)->GetValue();
            static_cast<CProgressUI*>(m_PaintManager.FindControl("progress"))->SetValue(v);
            m_PaintManager.FindControl("progressText")->SetText(std::to_string(v) + " %");
            static_cast<CChartUI*>(m_PaintManager.FindControl("chart"))->SetShare(v);
        } else if (msg.sType == DUI_MSGTYPE_LINK) {
            SetStatus("link: " + static_cast<CLabelUI*>(msg.pSender)->GetLinkContent(int(msg.wParam)));
        }
        WindowImplBase::Notify(msg);
    }

    void OnClick(TNotifyUI& msg) override {
        SetStatus("click: " + msg.pSender->GetName());
        WindowImplBase::OnClick(msg);
    }

    LRESULT OnClose(UINT, WPARAM, LPARAM, BOOL& bHandled) override {
        bHandled = FALSE;
        PostQuitMessage(0);
        return 0;
    }

    void SelectPage(int page) {
        const char* names[] = {"navControls", "navLayouts", "navText"};
        static_cast<COptionUI*>(m_PaintManager.FindControl(names[page]))->Selected(true);
    }

private:
    void SetStatus(const std::string& text) {
        if (CControlUI* s = m_PaintManager.FindControl("status"))
            s->SetText(text);
    }
    CTabLayoutUI* pages_ = nullptr;
};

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
            const char* files[] = {"dui-demo-controls.png", "dui-demo-layouts.png", "dui-demo-text.png"};
            for (int page = 0; page < 3; ++page) {
                wnd->SelectPage(page);
                if (page == 0) {
                    drv.MoveTo("btnImage");   // shows the hot image
                }
                CTestDriver::Pump(std::chrono::milliseconds(100));
                drv.SaveGrab(shotDir + "/" + files[page]);
            }
            wnd->Close();
        });
    }
    CPaintManagerUI::MessageLoop();
    delete wnd;
    CPaintManagerUI::Term();
    return 0;
}
