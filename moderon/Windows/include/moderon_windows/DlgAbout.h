// The about box: the product's picture, name, installed version, company and web site, all from
// the product configuration. GUI thread only.
#pragma once

#include "ui_controls/QNoNCDialog.h"

class QLabel;
class QPushButton;

namespace moderon {

class DlgAbout : public ui_controls::QNoNCDialog {
    Q_OBJECT
public:
    explicit DlgAbout(QWidget* parent = nullptr);

    QLabel* pictureLabel() const { return m_lbPic; }
    QLabel* productLabel() const { return m_lbProductName; }
    QLabel* versionLabel() const { return m_lbVer; }
    QLabel* companyLabel() const { return m_lbCompany; }
    QLabel* urlLabel() const { return m_labelUrl; }
    QPushButton* okButton() const { return m_btnOk; }

private slots:
    void slot_linkClick(const QString& url);

private:
    void initData();

    QLabel* m_lbPic;
    QLabel* m_lbProductName;
    QLabel* m_lbVer;
    QLabel* m_lbCompany;
    QLabel* m_labelUrl;
    QPushButton* m_btnOk;
};

}  // namespace moderon
