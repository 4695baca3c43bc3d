// The chat input's window tests: a window hosting a CRichEditEx ("input") with a second one
// ("other") and a plain area, pictures made on the fly, and the libraries from the program folder.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "DuiTestUtil.h"
#include "Face/RichEditEx.h"
#include "FaceLogic/FaceList.h"
#include "Bodies/NormalBody.h"
#include "picvane/Picvane.h"
#include "tagmark/AtToken.h"
#include "dui/PaintManagerUI.h"
#include "dui/TestDriver.h"
#include "testing/TempEnv.h"

namespace facetest {

// Creates "RichEditEx" elements and hands WM_NOTIFY to custom like every other message.
class InputWnd : public duitest::TestWnd {
public:
    using TestWnd::TestWnd;
    DuiLib::CControlUI* CreateControl(const std::string& className) override {
        if (QString::fromStdString(className).compare("RichEditEx", Qt::CaseInsensitive) == 0)
            return new CRichEditEx;
        return TestWnd::CreateControl(className);
    }
};

// Where the build put the program folder (the libraries and the face data).
inline std::string ProgramFolder() {
    const char* bin = std::getenv("VT_BIN_DIR");
    return bin ? std::string(bin) + "/" : std::string();
}

// Saves a grab into VT_SCREENSHOT_DIR (the folder's doc pictures) when that is set.
inline void SaveScreenshot(const DuiLib::CTestDriver& driver, const std::string& name) {
    const char* dir = std::getenv("VT_SCREENSHOT_DIR");
    if (dir && *dir)
        driver.SaveGrab(std::string(dir) + "/" + name + ".png");
}

class InputFixture : public ::testing::Test {
protected:
    void SetUp() override {
        DuiLib::CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/../");
        ASSERT_TRUE(g_faceList.LoadFaceList("Face/FaceConfig.xml", ProgramFolder()));
        wnd = new InputWnd(R"(<Window size="520,420">
  <VerticalLayout>
    <RichEditEx name="input" height="180" bkcolor="#FFFFFFFF"/>
    <Control name="area" height="60"/>
    <RichEditEx name="other" bkcolor="#FFFFFFFF"/>
  </VerticalLayout>
</Window>)");
        ASSERT_NE(wnd->Create(nullptr, "chat input", UI_WNDSTYLE_DIALOG, 0), nullptr);
        wnd->ShowWindow(true);
        drv = std::make_unique<DuiLib::CTestDriver>(*wnd);
        ASSERT_TRUE(drv->WaitForNotify(DUI_MSGTYPE_WINDOWINIT));
        input = static_cast<CRichEditEx*>(drv->Find("input"));
        other = static_cast<CRichEditEx*>(drv->Find("other"));
        ASSERT_NE(input, nullptr);
        ASSERT_NE(other, nullptr);
        ASSERT_TRUE(dir.isValid());
        drv->Clear();
    }
    void TearDown() override {
        input->SetOleCallback(nullptr);
        other->SetOleCallback(nullptr);
        drv.reset();
        wnd->DestroyWindow();
        delete wnd;
        g_faceList.Reset();
    }
    // A picture file of the size in the temporary folder.
    std::string Picture(const std::string& name, int width, int height,
                        Qt::GlobalColor colour = Qt::darkCyan) {
        const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
        QImage img(width, height, QImage::Format_RGB32);
        img.fill(colour);
        EXPECT_TRUE(img.save(QString::fromStdString(path)));
        return path;
    }

    vt::test::TempEnv env;
    QTemporaryDir dir;
    InputWnd* wnd = nullptr;
    CRichEditEx* input = nullptr;
    CRichEditEx* other = nullptr;
    std::unique_ptr<DuiLib::CTestDriver> drv;
};

// The objects of a rich edit in text order: "face:<id>:<index>", "pic:<path>", "at:<profile id>:<text>".
inline std::vector<std::string> Objects(DuiLib::CRichEditUI* edit) {
    std::vector<std::string> out;
    for (LONG i = 0; i < edit->GetObjectCount(); ++i) {
        DuiLib::REOBJECT reo;
        if (edit->GetObject(i, &reo, DuiLib::REO_GETOBJ_POLEOBJ) != S_OK)
            continue;
        IPicvaneObject* pic = nullptr;
        IAtToken* token = nullptr;
        if (SUCCEEDED(reo.poleobj->QueryInterface(IID_IPicvaneObject, reinterpret_cast<void**>(&pic)))) {
            int id = 0, index = 0;
            pic->FetchFaceId(&id);
            pic->FetchFaceIndex(&index);
            BSTR path = nullptr;
            pic->FetchPath(&path);
            out.push_back(id == -1 ? "pic:" + BstrToUtf8(path)
                                   : "face:" + std::to_string(id) + ":" + std::to_string(index));
            SysFreeString(path);
            pic->Release();
        } else if (SUCCEEDED(reo.poleobj->QueryInterface(IID_IAtToken, reinterpret_cast<void**>(&token)))) {
            BSTR id = nullptr, text = nullptr;
            token->get_ProfileID(&id);
            token->get_Text(&text);
            out.push_back("at:" + BstrToUtf8(id) + ":" + BstrToUtf8(text));
            SysFreeString(id);
            SysFreeString(text);
            token->Release();
        }
        reo.poleobj->Release();
    }
    return out;
}

// The drawn rectangle of the picture object at index i (empty when there is none).
inline RECT DrawnRect(DuiLib::CRichEditUI* edit, LONG i) {
    RECT rc{};
    DuiLib::REOBJECT reo;
    if (edit->GetObject(i, &reo, DuiLib::REO_GETOBJ_POLEOBJ) != S_OK)
        return rc;
    IPicvaneObject* pic = nullptr;
    if (SUCCEEDED(reo.poleobj->QueryInterface(IID_IPicvaneObject, reinterpret_cast<void**>(&pic)))) {
        pic->FetchRect(&rc);
        pic->Release();
    }
    reo.poleobj->Release();
    return rc;
}

// Sections as "kind:text", joined by "|".
inline std::string Sections(const stMsgToSend& msg) {
    std::string out;
    for (const auto& s : msg.sections) {
        if (!out.empty())
            out += "|";
        out += std::to_string(s->kind) + ":" + s->text;
    }
    return out;
}

}  // namespace facetest
