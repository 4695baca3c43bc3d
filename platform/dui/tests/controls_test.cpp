// Controls driven through a window: option groups, check boxes, sliders, tabs, scrolling, links,
// hosted widgets and message maps.
#include <QLineEdit>
#include <filesystem>
#include <gtest/gtest.h>

#include "DuiTestUtil.h"
#include "SkinWindowTest.h"
#include "dui/TestDriver.h"

using namespace DuiLib;
using duitest::TestWnd;

namespace {

const char* kSkin = R"(<Window size="400,400">
  <VerticalLayout name="root">
    <HorizontalLayout height="30">
      <Option name="opt1" group="g" selected="true" text="one" selectedbkcolor="#FF3EADF5"/>
      <Option name="opt2" group="g" text="two"/>
      <CheckBox name="chk" text="check" width="80"/>
    </HorizontalLayout>
    <Slider name="slider" height="20" min="0" max="10" value="2"/>
    <Progress name="prog" height="10" value="150"/>
    <Button name="focusme" height="20"/>
    <TabLayout name="tabs" height="40"><Label name="page0" text="p0"/><Label name="page1" text="p1"/></TabLayout>
    <Label name="link" height="24" showhtml="true" text="see {a http://example.test/x}the page{/a} now"/>
    <Host name="edit" height="24"/>
    <VerticalLayout name="list" vscrollbar="true" height="90"/>
  </VerticalLayout>
</Window>)";

class HostWnd : public TestWnd {
public:
    using TestWnd::TestWnd;
    CControlUI* CreateControl(const std::string& cls) override {
        if (EqualsNoCase(cls, "host")) {
            auto* h = new CWidgetHostUI;
            h->SetWidget(new QLineEdit);
            return h;
        }
        return nullptr;
    }
    std::vector<std::string> selected;
    void OnSelect(TNotifyUI& msg) { selected.push_back(msg.pSender->GetName()); }
    DUI_DECLARE_MESSAGE_MAP()
};

DUI_BEGIN_MESSAGE_MAP(HostWnd, TestWnd)
DUI_ON_MSGTYPE_CTRNAME(DUI_MSGTYPE_SELECTCHANGED, "opt2", OnSelect)
DUI_END_MESSAGE_MAP()

class ControlsTest : public duitest::SkinWindowTest<HostWnd> {
protected:
    void SetUp() override { Open(kSkin, "controls"); }
};

TEST_F(ControlsTest, OptionGroupSelectsOneAtATime) {
    EXPECT_TRUE(drv->IsSelected("opt1"));
    drv->Click("opt2");
    EXPECT_TRUE(drv->IsSelected("opt2"));
    EXPECT_FALSE(drv->IsSelected("opt1"));
    EXPECT_EQ(Count("selectchanged", "opt1"), 1);
    EXPECT_EQ(Count("selectchanged", "opt2"), 1);
    EXPECT_EQ(wnd->selected, std::vector<std::string>{"opt2"});  // the map's named entry
    drv->Click("opt2");                                          // a grouped option stays selected
    EXPECT_TRUE(drv->IsSelected("opt2"));
    EXPECT_EQ(Count("selectchanged", "opt2"), 1);
    EXPECT_EQ(wnd->clicks, (std::vector<std::string>{"opt2", "opt2"}));
}

TEST_F(ControlsTest, CheckBoxToggles) {
    drv->Click("chk");
    EXPECT_TRUE(drv->IsSelected("chk"));
    drv->Click("chk");
    EXPECT_FALSE(drv->IsSelected("chk"));
    EXPECT_EQ(Count("selectchanged", "chk"), 2);
}

// A box used as a picture (a tree's disabled folder button showing an avatar) draws its picture.
TEST_F(ControlsTest, ADisabledCheckBoxDrawsItsDisabledImage) {
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    const std::string path = (std::filesystem::temp_directory_path() / "vt-disabled-check.png").string();
    ASSERT_TRUE(red.save(QString::fromStdString(path)));
    auto* chk = static_cast<CCheckBoxUI*>(drv->Find("chk"));
    chk->SetAttribute("disabledimage", "file='" + path + "'");
    chk->Selected(true, false);
    EXPECT_NE(QColor(drv->GrabControl("chk").pixel(70, 2)), QColor(Qt::red)) << "enabled: the box";
    chk->SetEnabled(false);
    EXPECT_EQ(QColor(drv->GrabControl("chk").pixel(70, 2)), QColor(Qt::red));
    std::filesystem::remove(path);
}

// Each state draws its own image, a state without one the normal image; an image set empty is gone.
TEST_F(ControlsTest, ButtonsAndOptionsDrawTheImageOfTheirState) {
    const auto dir = std::filesystem::temp_directory_path();
    auto image = [&](const char* name, QColor colour) {
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(colour);
        const std::string path = (dir / (std::string("vt-state-") + name + ".png")).string();
        EXPECT_TRUE(picture.save(QString::fromStdString(path)));
        return "file='" + path + "'";
    };
    auto* button = static_cast<CButtonUI*>(drv->Find("focusme"));
    auto* option = static_cast<COptionUI*>(drv->Find("opt2"));
    button->ApplyAttributeList("normalimage=\"" + image("normal", Qt::red) + "\" hotimage=\"" +
                               image("hot", Qt::green) + "\" pushedimage=\"" + image("pushed", Qt::blue) +
                               "\" disabledimage=\"" + image("disabled", Qt::gray) + "\"");
    option->ApplyAttributeList("normalimage=\"" + image("normal", Qt::red) + "\" selectedimage=\"" +
                               image("selected", Qt::magenta) + "\" selectedhotimage=\"" +
                               image("selectedhot", Qt::cyan) + "\"");
    auto colourOf = [&](const char* name) { return QColor(drv->GrabControl(name).pixel(2, 2)); };
    auto event = [](CControlUI* control, int type) {
        TEventUI e{};
        e.Type = type;
        e.pSender = control;
        control->DoEvent(e);
    };
    EXPECT_EQ(colourOf("focusme"), QColor(Qt::red));
    event(button, UIEVENT_MOUSEENTER);
    EXPECT_EQ(colourOf("focusme"), QColor(Qt::green));
    event(button, UIEVENT_MOUSELEAVE);
    button->SetEnabled(false);
    EXPECT_EQ(colourOf("focusme"), QColor(Qt::gray));
    button->SetEnabled(true);
    button->SetHotImage("");  // no hot image: hovered, the normal one
    event(button, UIEVENT_MOUSEENTER);
    EXPECT_EQ(colourOf("focusme"), QColor(Qt::red));
    EXPECT_EQ(button->GetHotImage(), "");
    EXPECT_NE(button->GetPushedImage(), "");
    event(button, UIEVENT_MOUSELEAVE);

    EXPECT_EQ(colourOf("opt2"), QColor(Qt::red));
    option->Selected(true, false);
    EXPECT_EQ(colourOf("opt2"), QColor(Qt::magenta));
    event(option, UIEVENT_MOUSEENTER);
    EXPECT_EQ(colourOf("opt2"), QColor(Qt::cyan));
    event(option, UIEVENT_MOUSELEAVE);
    for (const char* name : {"normal", "hot", "pushed", "disabled", "selected", "selectedhot"})
        std::filesystem::remove(dir / (std::string("vt-state-") + name + ".png"));
}

TEST_F(ControlsTest, SliderAndProgressKeepTheirRange) {
    EXPECT_EQ(drv->GetValue("prog"), 100);  // 150 is above the maximum
    RECT rc = drv->GetPos("slider");
    drv->ClickAt(POINT{rc.right - 1, (rc.top + rc.bottom) / 2});
    EXPECT_EQ(drv->GetValue("slider"), 10);
    EXPECT_EQ(Count("valuechanged", "slider"), 1);
    drv->ClickAt(POINT{rc.left + 1, (rc.top + rc.bottom) / 2});
    EXPECT_EQ(drv->GetValue("slider"), 0);
    drv->Wheel("slider", 3);
    EXPECT_EQ(drv->GetValue("slider"), 3);
}

TEST_F(ControlsTest, TabSelectNotifiesAndLeavesTheFocus) {
    drv->Click("focusme");
    auto* pm = drv->GetManager();
    CControlUI* focus = pm->GetFocus();
    ASSERT_EQ(focus->GetName(), "focusme");
    auto* tabs = static_cast<CTabLayoutUI*>(drv->Find("tabs"));
    EXPECT_EQ(tabs->GetCurSel(), 0);
    EXPECT_TRUE(tabs->SelectItem(1));
    EXPECT_EQ(pm->GetFocus(), focus);
    EXPECT_TRUE(drv->IsVisible("page1"));
    EXPECT_FALSE(drv->IsVisible("page0"));
    ASSERT_EQ(Count("tabselect", "tabs"), 1);
    for (const auto& n : drv->Notices())
        if (n.type == "tabselect") {
            EXPECT_EQ(n.wParam, 1u);
            EXPECT_EQ(n.lParam, 0);
        }
    EXPECT_FALSE(tabs->SelectItem(5));
    EXPECT_EQ(drv->GetPos("page1").top, drv->GetPos("tabs").top);
}

TEST_F(ControlsTest, WheelScrollsTheListAndTheScrollBarNotifies) {
    auto* list = static_cast<CVerticalLayoutUI*>(drv->Find("list"));
    for (int i = 0; i < 20; ++i) {
        auto* b = new CButtonUI;
        b->SetName("item" + std::to_string(i));
        b->SetFixedHeight(30);
        list->Add(b);
    }
    drv->Find("list");  // lays out
    ASSERT_EQ(list->GetScrollRange().cy, 20 * 30 - 90);
    drv->Wheel("item0", -2);
    EXPECT_GT(list->GetScrollPos().cy, 0);
    bool fromBar = false;
    for (const auto& n : drv->Notices())
        if (n.type == "scroll")
            fromBar = true;
    EXPECT_TRUE(fromBar);
    list->EndDown();
    EXPECT_EQ(list->GetScrollPos().cy, list->GetScrollRange().cy);
    // Items scrolled out of view are not hit.
    POINT top = drv->CenterOf("list");
    top.y = drv->GetPos("list").top + 5;
    EXPECT_EQ(drv->GetManager()->FindControl(top)->GetName(), "item17");
}

TEST_F(ControlsTest, LinkInMarkupSendsLinkWithItsIndex) {
    auto* label = static_cast<CLabelUI*>(drv->Find("link"));
    drv->Grab();  // paints, which measures the links
    ASSERT_EQ(label->GetLinkCount(), 1);
    EXPECT_EQ(label->GetLinkContent(0), "http://example.test/x");
    const RECT* r = label->GetLinkRect(0);
    ASSERT_NE(r, nullptr);
    drv->ClickAt(POINT{(r->left + r->right) / 2, (r->top + r->bottom) / 2});
    ASSERT_EQ(Count("link", "link"), 1);
    EXPECT_EQ(drv->Notices().back().wParam, 0u);
    drv->ClickAt(POINT{label->GetPos().left + 2, r->top + 2});  // outside the link
    EXPECT_EQ(Count("link", "link"), 1);
}

TEST_F(ControlsTest, HostedWidgetFollowsTheControlAndTakesTyping) {
    auto* host = static_cast<CWidgetHostUI*>(drv->Find("edit"));
    auto* edit = qobject_cast<QLineEdit*>(host->GetWidget());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->parentWidget(), wnd->GetWidget());
    EXPECT_EQ(edit->geometry().top(), host->GetPos().top);
    EXPECT_EQ(edit->width(), host->GetWidth());
    ASSERT_TRUE(drv->Type("edit", "abc 12"));
    EXPECT_EQ(edit->text(), QString("abc 12"));
    EXPECT_EQ(drv->GetManager()->GetFocus(), host);
    host->SetVisible(false);
    EXPECT_FALSE(edit->isVisible());
}

}  // namespace
