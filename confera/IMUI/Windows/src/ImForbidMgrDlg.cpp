/*
 * Lists the members who are forbidden to chat and lets the user allow them again, one at a time or
 * all together. The constructor builds the form, connects the buttons and fills the table from the
 * forbidden list. The member id kept in each row's name item ties the row to its member, and both
 * ways of removing rely on it. A removal changes the table and sends the request straight away,
 * without waiting for a result.
 */
#include "confera_chat_windows/ImForbidMgrDlg.h"

#include <set>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableWidget>
#include <QVBoxLayout>

#include "plenova/Plenova.h"
#include "ui_controls/StandardTitleBar.h"
#include "ui_controls/TitleBar.h"

ImForbidMgrDlg::ImForbidMgrDlg(QWidget* parent)
    : QNoNCDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint) {
    // Closing deletes the dialog, so it has to be created with new, and a pointer kept elsewhere
    // must not be used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setTitleBar(new ui_controls::StandardTitleBar(this, ui_controls::TitleBar::CloseButton), false);
    auto* client = new QWidget(this);
    buildForm(client);
    setClientWidget(client, true);
    // buildForm sets the title on the client widget, so it can be copied only afterwards; the
    // connections below need the buttons made there too.
    setWindowTitle(client->windowTitle());
    connect(m_removeAllBtn, &QPushButton::clicked, this, &ImForbidMgrDlg::slot_removeAllBtnClicked);
    connect(m_closeBtn, &QPushButton::clicked, this, &ImForbidMgrDlg::close);
    refreshList();
}

void ImForbidMgrDlg::buildForm(QWidget* client) {
    client->setObjectName(QStringLiteral("ImForbidMgr"));
    client->setFixedSize(450, 320);
    client->setWindowTitle(tr("Forbid chat Management"));
    auto* column = new QVBoxLayout(client);
    column->setObjectName(QStringLiteral("verticalLayout"));
    m_label = new QLabel(tr("list persons of forbidden chat\uff1a"), client);
    m_label->setObjectName(QStringLiteral("label"));
    column->addWidget(m_label);

    m_table = new QTableWidget(0, 2, client);
    m_table->setObjectName(QStringLiteral("imForbidList"));
    m_table->setHorizontalHeaderLabels({tr("NikeName"), tr("Operation")});
    m_table->setAlternatingRowColors(true);
    QHeaderView* header = m_table->horizontalHeader();
    header->setDefaultSectionSize(220);
    header->setMinimumSectionSize(100);
    header->setHighlightSections(false);
    // The last column takes whatever width the 220 of the first leaves.
    header->setStretchLastSection(true);
    m_table->verticalHeader()->setVisible(false);
    column->addWidget(m_table);

    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    m_removeAllBtn = new QPushButton(tr("Remove all"), client);
    m_removeAllBtn->setObjectName(QStringLiteral("removeAllBtn"));
    m_removeAllBtn->setMaximumWidth(100);
    m_closeBtn = new QPushButton(tr("Close"), client);
    m_closeBtn->setObjectName(QStringLiteral("closeBtn"));
    m_closeBtn->setMaximumWidth(100);
    buttons->addWidget(m_removeAllBtn);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttons->addWidget(m_closeBtn);
    column->addLayout(buttons);
}

// Appends to the rows already there and doesn't clear them, so it expects an empty table.
void ImForbidMgrDlg::refreshList() {
    // With sorting on, setting the name could move the row at once, and the link would then be put
    // into another member's row. The table is sorted once, after the loop.
    m_table->setSortingEnabled(false);
    m_table->setUpdatesEnabled(false);
    std::set<short> ids;
    getIMMgrInstance()->getForbidList(ids);
    CMemberMgr* members = getMemberInstance();
    for (short id : ids) {
        const int row = m_table->rowCount();
        m_table->insertRow(row);
        // Another member's nickname: the item shows it as plain text.
        auto* name = new QTableWidgetItem(members->getNicknameByIDIncludeHistory(id));
        name->setData(Qt::UserRole, QVariant::fromValue<short>(id));
        // Leaving out the editable flag keeps the names from being changed in the table.
        name->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        m_table->setItem(row, 0, name);
        // The link carries the member id and not the row number, because sorting and removals
        // shift the rows.
        auto* remove = new QLabel(QStringLiteral("<a href='%1'>%2</a>").arg(id).arg(tr("Remove")));
        remove->setAlignment(Qt::AlignCenter);
        remove->setTextFormat(Qt::RichText);
        connect(remove, &QLabel::linkActivated, this, &ImForbidMgrDlg::slot_clickedLink);
        m_table->setCellWidget(row, 1, remove);
    }
    m_table->setUpdatesEnabled(true);
    m_table->sortByColumn(0, m_table->horizontalHeader()->sortIndicatorOrder());
}

// Returns -1 when no row holds the id.
int ImForbidMgrDlg::rowOfMember(short termId) const {
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const QTableWidgetItem* name = m_table->item(row, 0);
        if (name && short(name->data(Qt::UserRole).toInt()) == termId)
            return row;
    }
    return -1;
}

void ImForbidMgrDlg::slot_clickedLink(const QString& link) {
    // Brings the number back into the range of a short: "12" gives 12, and "-2" passes through
    // 65534 and comes back as -2.
    const short id = short(quint16(link.toInt()));
    const int row = rowOfMember(id);
    // A link whose row has already gone sends no second request.
    if (row < 0)
        return;
    m_table->removeRow(row);
    getIMMgrInstance()->setIMForbid(id, false);
}

void ImForbidMgrDlg::slot_removeAllBtnClicked() {
    // Runs from the bottom because removeRow moves the rows below it up. Counting upwards,
    // removing row 0 would turn row 1 into row 0, and it would be passed over.
    for (int row = m_table->rowCount() - 1; row >= 0; --row) {
        const QTableWidgetItem* name = m_table->item(row, 0);
        if (!name)
            continue;
        // The id is read before removeRow, which deletes the item that name points to.
        getIMMgrInstance()->setIMForbid(short(name->data(Qt::UserRole).toInt()), false);
        m_table->removeRow(row);
    }
}
