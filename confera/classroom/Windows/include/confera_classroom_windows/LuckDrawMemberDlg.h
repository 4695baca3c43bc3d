// One lucky-draw list page by page, with its tools: the local list is cleared, filled by
// uploading a spreadsheet and has a template to download; the live list is cleared and exported to
// a spreadsheet. File work runs on LuckDrawMemExcel workers while a busy dialog shows. Opened
// modally by the lucky-draw dialog; deletes itself when closed. GUI thread only.
#pragma once

#include <functional>
#include <memory>

#include <QPointer>

#include "confera_classroom_logic/LuckDrawMemExcel.h"
#include "confera_classroom_logic/LuckDrawPaging.h"
#include "ui_controls/QNoNCDialog.h"

namespace Ui {
class LuckDrawMemberDlg;
}
#include <QProgressDialog>

class LuckDrawMemberDlg : public ui_controls::QNoNCDialog {
    Q_OBJECT
public:
    // Asks for a file: an open dialog, or a save dialog when save is set. Empty: none chosen.
    using FileChooser = std::function<QString(QWidget* parent, bool save, const QString& caption,
                                              const QString& start, const QString& filter)>;

    LuckDrawMemberDlg(QWidget* parent, int listType, int listSize);
    ~LuckDrawMemberDlg() override;

    // The file dialogs (Qt's own by default); tests answer them.
    static void setFileChooser(FileChooser chooser);

    Ui::LuckDrawMemberDlg* form() const { return m_ui.get(); }
    int currentPage() const { return m_curPage; }
    int pageSize() const { return m_pageSize; }
    QProgressDialog* progressDialog() const { return m_progressDlg; }

public slots:
    void ss_getLuckyDrawMembersRslt(Plenova::LuckyDrawMembers members);
    void ss_luckyDrawMembersNumChanged(int local, int live);
    void slot_refresh();
    void slot_clearClicked();
    void slot_downloadTmpClicked();
    void slot_uploadClicked();
    void slot_exportClicked();
    void slot_progress(int step, int total, QString text, QVariant cookie);
    void slot_success(QList<Plenova::LuckyDrawMember> members, QVariant cookie);
    void slot_failed(QString error, QVariant cookie);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void updateNumLabel();
    void askPage(int page);
    void startTrans(const QString& path, int mode, const QList<Plenova::LuckyDrawMember>& members,
                    const QVariant& cookie);
    void createProgressDlg(const QString& title);
    void closeProgressDlg();
    // False (after telling the user) when the file lies in the program folder.
    bool acceptTarget(const QString& file);
    bool copyTemplate(const QString& target);
    QString chooseFile(bool save, const QString& caption, const QString& start);

    std::unique_ptr<Ui::LuckDrawMemberDlg> m_ui;
    int m_listType;
    int m_listSize;
    int m_curPage = 1;
    int m_pageSize = 0;
    QString m_exportPath;
    luckdraw::Paging m_paging;
    QPointer<QProgressDialog> m_progressDlg;
};
