// Skins build the tree they describe: Window settings, fonts, default attribute lists, Include,
// custom controls from the callback, and detached templates added later.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "dui/UIlib.h"
#include "testing/TempEnv.h"

using namespace DuiLib;

namespace {

class CustomUI : public CControlUI {
public:
    const char* GetClass() const override { return "CustomUI"; }
    void SetAttribute(const std::string& name, const std::string& value) override {
        if (name == "itemattr")
            itemAttr = value;
        else
            CControlUI::SetAttribute(name, value);
    }
    std::string itemAttr;
};

struct Callback : IDialogBuilderCallback {
    std::vector<std::string> asked;
    CControlUI* CreateControl(const std::string& cls) override {
        asked.push_back(cls);
        return EqualsNoCase(cls, "Custom") ? new CustomUI : nullptr;
    }
};

void Write(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

class DialogBuilderTest : public vt::test::TempEnvTest {
protected:
    void SetUp() override {
        skin = env.path("skin");
        Write(
            skin / "part.xml",
            R"(<HorizontalLayout name="part" height="40"><Button name="inner" text="in"/></HorizontalLayout>)");
        Write(skin / "main.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<Window size="420,300" caption="0,0,0,32" sizebox="4,4,4,4" mininfo="200,100" roundcorner="6,6">
  <Font id="0" name="DejaVu Sans" size="13" default="true"/>
  <Font id="1" name="DejaVu Sans" size="18" bold="true"/>
  <Default name="Button" value="textcolor=&quot;#FF112233&quot; height=&quot;28&quot;"/>
  <VerticalLayout name="root" bkcolor="#FFFFFFFF">
    <Label name="title" text="标题" font="1"/>
    <Button name="plain"/>
    <Button name="own" height="50"/>
    <Include source="part.xml" count="2"/>
    <CUSTOM name="cust" itemattr="padding='10,9,0,0' endellipsis=&quot;true&quot;"/>
    <Mystery name="unknown"/>
  </VerticalLayout>
</Window>)");
        CPaintManagerUI::SetResourcePath(skin.string());
    }
    void TearDown() override { CPaintManagerUI::SetResourcePath(""); }
    // An empty list as the root of pm's tree.
    static CContainerUI* AttachList(CPaintManagerUI& pm) {
        CDialogBuilder frame;
        CControlUI* root = frame.Create("<VerticalLayout name='list'/>", nullptr, nullptr, &pm);
        if (!root)
            return nullptr;
        pm.AttachDialog(root);
        return static_cast<CContainerUI*>(root->GetInterface("Container"));
    }
    // An attached list of count rows of part.xml; no rows when one was not made.
    static std::pair<CContainerUI*, std::vector<CControlUI*>> ListOfParts(CPaintManagerUI& pm, int count) {
        CContainerUI* list = AttachList(pm);
        CDialogBuilder item;
        std::vector<CControlUI*> rows;
        for (int i = 0; list && i < count; ++i) {
            CControlUI* row = i ? item.Create(nullptr, &pm) : item.Create("part.xml", nullptr, nullptr, &pm);
            if (!row || !list->Add(row))
                return {list, {}};
            rows.push_back(row);
        }
        return {list, rows};
    }
    static CControlUI* InnerOf(CControlUI* row) {
        return static_cast<CContainerUI*>(row->GetInterface("Container"))->FindSubControl("inner");
    }
    std::filesystem::path skin;
};

TEST_F(DialogBuilderTest, FileBuildsTreeWithWindowFontsDefaultsIncludeAndCustomControl) {
    CPaintManagerUI pm;
    Callback cb;
    CDialogBuilder builder;
    CControlUI* root = builder.Create("main.xml", nullptr, &cb, &pm);
    ASSERT_NE(root, nullptr) << builder.GetLastErrorMessage();
    pm.AttachDialog(root);

    EXPECT_EQ(root->GetName(), "root");
    EXPECT_EQ(pm.GetInitSize().cx, 420);
    EXPECT_EQ(pm.GetInitSize().cy, 300);
    EXPECT_EQ(pm.GetCaptionRect().bottom, 32);
    EXPECT_EQ(pm.GetSizeBox().left, 4);
    EXPECT_EQ(pm.GetMinInfo().cx, 200);
    EXPECT_EQ(pm.GetRoundCorner().cx, 6);
    EXPECT_EQ(pm.GetDefaultFontInfo()->iSize, 13);
    EXPECT_EQ(pm.GetFontInfo(1)->iSize, 18);
    EXPECT_TRUE(pm.GetFontInfo(1)->bBold);
    EXPECT_EQ(pm.GetSkinFolder(), skin.string() + "/");

    auto* title = static_cast<CLabelUI*>(pm.FindControl("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), "标题");
    EXPECT_EQ(title->GetFont(), 1);

    // The default list applies first; the control's own attributes win.
    auto* plain = static_cast<CButtonUI*>(pm.FindControl("plain"));
    auto* own = static_cast<CButtonUI*>(pm.FindControl("own"));
    ASSERT_TRUE(plain && own);
    EXPECT_EQ(plain->GetTextColor(), 0xFF112233u);
    EXPECT_EQ(plain->GetFixedHeight(), 28);
    EXPECT_EQ(own->GetFixedHeight(), 50);
    EXPECT_EQ(own->GetTextColor(), 0xFF112233u);

    // Include with count 2 adds two copies in place.
    auto* box = static_cast<CContainerUI*>(root->GetInterface("Container"));
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->GetCount(), 6);
    EXPECT_EQ(box->GetItemAt(3)->GetName(), "part");
    EXPECT_EQ(box->GetItemAt(4)->GetName(), "part");
    EXPECT_STREQ(box->GetItemAt(3)->GetClass(), "HorizontalLayoutUI");
    EXPECT_NE(box->FindSubControl("inner"), nullptr);

    // The callback sees unknown tags as written and makes the custom control.
    auto* cust = dynamic_cast<CustomUI*>(pm.FindControl("cust"));
    ASSERT_NE(cust, nullptr);
    EXPECT_EQ(cust->itemAttr, R"(padding='10,9,0,0' endellipsis="true")");
    EXPECT_EQ(cb.asked, (std::vector<std::string>{"CUSTOM", "Mystery"}));
    EXPECT_EQ(pm.FindControl("unknown"), nullptr);
    EXPECT_EQ(box->GetItemAt(5), cust);
}

TEST_F(DialogBuilderTest, TemplateBuildsDetachedCopiesThatJoinLater) {
    CPaintManagerUI pm;
    CContainerUI* list = AttachList(pm);
    ASSERT_NE(list, nullptr);

    CDialogBuilder item;
    CControlUI* first = item.Create("part.xml", nullptr, nullptr, &pm);
    CControlUI* second = item.Create(nullptr, &pm);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetParent(), nullptr);
    EXPECT_EQ(pm.FindControl("inner"), nullptr);  // not in the tree yet

    second->SetName("second");
    list->Add(first);
    list->AddAt(second, 0);
    EXPECT_EQ(list->GetItemIndex(second), 0);
    EXPECT_EQ(pm.FindControl("second"), second);
    EXPECT_NE(pm.FindControl("inner"), nullptr);
    EXPECT_EQ(first->GetParent(), list);

    list->Remove(second);
    EXPECT_EQ(pm.FindControl("second"), nullptr);
    EXPECT_EQ(list->GetCount(), 1);
}

// Many rows with the same part names, as a long list holds: a name finds the first row's part
// still in the tree, whichever rows go and in what order, and a row added again stays once.
TEST_F(DialogBuilderTest, ANameFindsTheFirstOfManyRowsAsRowsComeAndGo) {
    CPaintManagerUI pm;
    const auto [list, rows] = ListOfParts(pm, 50);
    ASSERT_EQ(rows.size(), 50u);
    EXPECT_EQ(pm.FindControl("inner"), InnerOf(rows[0]));
    pm.InitControls(rows[0], list);  // once more: still one entry for each part
    ASSERT_TRUE(list->Remove(rows[0]));
    EXPECT_EQ(pm.FindControl("inner"), InnerOf(rows[1]));
    // rows leaving from the middle: the others stay listed in their order
    for (int i : {10, 20, 21, 30})
        ASSERT_TRUE(list->Remove(rows[size_t(i)]));
    std::vector<CControlUI*> listed;
    for (int i = 1; i < 50; ++i)
        if (i != 10 && i != 20 && i != 21 && i != 30)
            listed.push_back(InnerOf(rows[size_t(i)]));
    EXPECT_EQ(pm.FindControls("inner"), listed);
    for (int i = 49; i >= 2; --i)
        if (i != 10 && i != 20 && i != 21 && i != 30)
            ASSERT_TRUE(list->Remove(rows[size_t(i)]));
    EXPECT_EQ(pm.FindControls("inner"), (std::vector<CControlUI*>{InnerOf(rows[1])}));
    CControlUI* inner = InnerOf(rows[1]);
    EXPECT_EQ(pm.FindControl("inner"), inner);
    inner->SetName("renamed");
    EXPECT_EQ(pm.FindControl("inner"), nullptr);
    EXPECT_EQ(pm.FindControl("renamed"), inner);
    inner->SetName("inner");
    EXPECT_EQ(pm.FindControl("renamed"), nullptr);
    EXPECT_EQ(pm.FindControl("inner"), inner);
    ASSERT_TRUE(list->Remove(rows[1]));
    EXPECT_EQ(pm.FindControl("inner"), nullptr);
}

// Names as rows leave until the list of a name is closed up, then come again: every control is
// listed once, in the order registered, and a row's own name finds it until it leaves.
TEST_F(DialogBuilderTest, NamesStayExactAfterTheListOfANameIsClosedUp) {
    CPaintManagerUI pm;
    const auto [list, rows] = ListOfParts(pm, 40);
    ASSERT_EQ(rows.size(), 40u);
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i]->SetName("row" + std::to_string(i));
    for (int i = 0; i < 25; ++i)  // more than half of the list goes: it is closed up
        ASSERT_TRUE(list->Remove(rows[size_t(i)], true));
    for (int i : {30, 39, 25})  // registered again where they are
        pm.InitControls(rows[size_t(i)], list);
    std::vector<CControlUI*> listed;
    for (int i = 25; i < 40; ++i)
        listed.push_back(InnerOf(rows[size_t(i)]));
    EXPECT_EQ(pm.FindControls("inner"), listed);
    ASSERT_TRUE(list->Remove(rows[35], true));
    listed.erase(listed.begin() + 10);
    EXPECT_EQ(pm.FindControls("inner"), listed);
    EXPECT_EQ(pm.FindControl("inner"), InnerOf(rows[25]));
    EXPECT_EQ(pm.FindControl("row7"), nullptr);
    EXPECT_EQ(pm.FindControl("row36"), rows[36]);
    EXPECT_EQ(pm.FindControls("row36"), std::vector<CControlUI*>{rows[36]});
    ASSERT_TRUE(list->Add(rows[7]));  // back, last
    listed.push_back(InnerOf(rows[7]));
    EXPECT_EQ(pm.FindControls("inner"), listed);
    EXPECT_EQ(pm.FindControl("row7"), rows[7]);
    for (int i = 0; i < 25; ++i)
        if (i != 7)
            delete rows[size_t(i)];
    delete rows[35];
}

// A skin file built again and again is read once while it stays as it was; changed (or replaced
// by another file of the same size), the next build shows what it says now, its includes too.
TEST_F(DialogBuilderTest, AFileBuiltAgainAfterItChangedBuildsWhatItNowSays) {
    CPaintManagerUI pm;
    auto textOf = [&](const char* file, const char* name) {
        CDialogBuilder builder;
        CControlUI* built = builder.Create(file, nullptr, nullptr, &pm);
        EXPECT_NE(built, nullptr) << builder.GetLastErrorMessage();
        CControlUI* named = built ? pm.FindSubControlByName(built, name) : nullptr;
        const std::string text = named ? named->GetText() : std::string("(none)");
        delete built;
        return text;
    };
    Write(skin / "item.xml", "<HorizontalLayout><Label name='x' text='one'/></HorizontalLayout>");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(textOf("item.xml", "x"), "one");
    Write(skin / "item.xml", "<HorizontalLayout><Label name='x' text='second'/></HorizontalLayout>");
    EXPECT_EQ(textOf("item.xml", "x"), "second");
    EXPECT_EQ(textOf("item.xml", "x"), "second");
    Write(skin / "next.xml", "<HorizontalLayout><Label name='x' text='thirds'/></HorizontalLayout>");
    std::filesystem::rename(skin / "next.xml", skin / "item.xml");
    EXPECT_EQ(textOf("item.xml", "x"), "thirds");

    Write(skin / "outer.xml", "<VerticalLayout><Include source='item.xml'/></VerticalLayout>");
    EXPECT_EQ(textOf("outer.xml", "x"), "thirds");
    EXPECT_EQ(textOf("outer.xml", "x"), "thirds");
    Write(skin / "item.xml", "<HorizontalLayout><Label name='x' text='fourth one'/></HorizontalLayout>");
    EXPECT_EQ(textOf("outer.xml", "x"), "fourth one");
    std::filesystem::remove(skin / "item.xml");
    CDialogBuilder gone;
    EXPECT_EQ(gone.Create("item.xml", nullptr, nullptr, &pm), nullptr);
}

TEST_F(DialogBuilderTest, BadSkinsFailWithReason) {
    CPaintManagerUI pm;
    CDialogBuilder builder;
    EXPECT_EQ(builder.Create("missing.xml", nullptr, nullptr, &pm), nullptr);
    EXPECT_NE(builder.GetLastErrorMessage().find("missing.xml"), std::string::npos);
    EXPECT_EQ(builder.Create("<Window><Label", nullptr, nullptr, &pm), nullptr);
    EXPECT_NE(builder.GetLastErrorMessage().find("XML"), std::string::npos);
    Write(skin / "loop.xml", R"(<VerticalLayout><Include source="loop.xml"/></VerticalLayout>)");
    CControlUI* loop = builder.Create("loop.xml", nullptr, nullptr, &pm);
    ASSERT_NE(loop, nullptr);  // the nesting stops; what was built is kept
    EXPECT_NE(builder.GetLastErrorMessage().find("too deep"), std::string::npos);
    delete loop;
}

TEST_F(DialogBuilderTest, BackslashPathsAndImagesResolveUnderTheSkinFolder) {
    QImage img(4, 4, QImage::Format_ARGB32);
    img.fill(Qt::red);
    std::filesystem::create_directories(skin / "Meeting");
    ASSERT_TRUE(img.save(QString::fromStdString((skin / "Meeting" / "dot.png").string())));
    CPaintManagerUI pm;
    pm.SetSkinFolder(skin.string());
    const TImageInfo* info = pm.GetImageEx("Meeting\\dot.png");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->nX, 4);
    EXPECT_EQ(pm.GetImageEx("Meeting\\none.png"), nullptr);
    CDialogBuilder builder;
    Write(skin / "sub" / "x.xml", "<Label name='x'/>");
    CControlUI* c = builder.Create("sub\\x.xml", nullptr, nullptr, &pm);
    ASSERT_NE(c, nullptr);
    delete c;
}

}  // namespace
