// The forbidden-list dialog: rows from the engine's list once, "Remove" and "Remove all" allowing the
// members and dropping their rows without reading the list again.
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "MeetingWindowsFixture.h"
#include "confera_chat_windows/ImForbidMgrDlg.h"
#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"
#include "testing/WindowWaits.h"

using meetingwindowstest::MeetingWindowsTest;

namespace {

class ForbidListDialogTest : public MeetingWindowsTest {
protected:
    void TearDown() override {
        getIMMgrInstance()->resetChat();
        getMemberInstance()->clearMembers();
        MeetingWindowsTest::TearDown();
    }
    static void forbidListMember(short termId, const char* name) {
        MemberLocalData data;
        data.member.termID = termId;
        data.member.name = name;
        getMemberInstance()->addMember(data, 0);
        getIMMgrInstance()->setForbidChat(termId, true);
    }
    static QStringList forbidListNames(ImForbidMgrDlg* dialog) {
        QStringList names;
        for (int row = 0; row < dialog->table()->rowCount(); ++row)
            names << dialog->table()->item(row, 0)->text();
        return names;
    }
    static QStringList allowCalls() {
        QStringList calls;
        for (const QString& call : PlenovaControl::instance().callTexts())
            if (call.startsWith("CIMMgr::setIMForbid") || call.startsWith("CIMMgr::getForbidList"))
                calls << call;
        return calls;
    }
};

}  // namespace

TEST_F(ForbidListDialogTest, RemoveAllowsOneMemberAndRemoveAllTheRest) {
    forbidListMember(4, "Bob");
    forbidListMember(9, "<b>Zed</b>");
    forbidListMember(6, "Amy");
    getMemberInstance()->removeMember(9, "exit");  // has left: listed under the name still known
    PlenovaControl::instance().reset();
    auto* dialog = new ImForbidMgrDlg(nullptr);
    QPointer<ImForbidMgrDlg> alive(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Forbid chat Management");
    EXPECT_EQ(dialog->table()->horizontalHeaderItem(0)->text(), "NikeName");
    ASSERT_EQ(dialog->table()->rowCount(), 3);
    EXPECT_EQ(forbidListNames(dialog).size(), 3);
    EXPECT_TRUE(forbidListNames(dialog).contains("<b>Zed</b>")) << "a nickname is shown as typed";
    const int bobRow = dialog->rowOfMember(4);
    ASSERT_GE(bobRow, 0);
    EXPECT_EQ(dialog->table()->item(bobRow, 0)->text(), "Bob");
    auto* remove = qobject_cast<QLabel*>(dialog->table()->cellWidget(bobRow, 1));
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->text(), "<a href='4'>Remove</a>");
    EXPECT_EQ(dialog->rowOfMember(5), -1);
    if (vt::test::ShowAndWait(dialog))
        vt::test::SaveGrab(dialog, "chat-forbidden-list");

    emit remove->linkActivated(QStringLiteral("4"));
    EXPECT_EQ(dialog->rowOfMember(4), -1);
    EXPECT_EQ(dialog->table()->rowCount(), 2);
    dialog->slot_clickedLink(QStringLiteral("4"));      // already gone: nothing
    dialog->slot_clickedLink(QStringLiteral("65535"));  // -1 as an unsigned 16-bit value: nobody
    EXPECT_EQ(allowCalls(), (QStringList{"CIMMgr::getForbidList()", "CIMMgr::setIMForbid(4,0)"}));

    dialog->removeAllButton()->click();
    EXPECT_EQ(dialog->table()->rowCount(), 0);
    const QStringList calls = allowCalls();
    ASSERT_EQ(calls.size(), 4);
    EXPECT_EQ(QSet<QString>(calls.begin() + 2, calls.end()),
              (QSet<QString>{"CIMMgr::setIMForbid(9,0)", "CIMMgr::setIMForbid(6,0)"}))
        << "the list is not read again";
    dialog->closeButton()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull()) << "closing deletes the dialog";
}

TEST_F(ForbidListDialogTest, AnEmptyListShowsAnEmptyTableAndRemoveAllDoesNothing) {
    PlenovaControl::instance().reset();
    ImForbidMgrDlg* dialog = new ImForbidMgrDlg(nullptr);
    EXPECT_EQ(dialog->table()->rowCount(), 0);
    dialog->removeAllButton()->click();
    EXPECT_EQ(allowCalls(), QStringList{"CIMMgr::getForbidList()"});
    delete dialog;
}
