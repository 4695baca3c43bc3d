// The camera balloon of the control bar: one row per local camera with its box (the camera on the
// live canvas) and "Full" (the item fills the canvas). It follows the canvas each time it is shown
// and deletes itself when it closes. GUI thread.
#pragma once

#include <QMap>
#include <QString>
#include <QWidget>

#include "ui_controls/QArrowDialog.h"

class QCheckBox;
class QLabel;
class QVBoxLayout;

// One camera's row: "camera<n>:", the camera box (the camera's name) and "Full".
class UI_Item : public QWidget {
    Q_OBJECT
public:
    UI_Item(int number, const QString& deviceId, const QString& deviceName, QWidget* parent);

    QString deviceId() const { return m_deviceId; }
    QLabel* numberLabel() const { return m_number; }
    QCheckBox* deviceBox() const { return m_device; }
    QCheckBox* fullBox() const { return m_full; }

private:
    QString m_deviceId;
    QLabel* m_number = nullptr;
    QCheckBox* m_device = nullptr;
    QCheckBox* m_full = nullptr;
};

class addVideoDlg : public ui_controls::QArrowDialog {
    Q_OBJECT
public:
    explicit addVideoDlg(QWidget* parent);

    // Brings the boxes in line with the canvas, then shows the balloon beside target.
    void showBeside(QWidget* target) override;
    void syncWithLayout();

    // The rows by device id.
    const QMap<QString, UI_Item*>& items() const { return m_items; }
    QLabel* noneLabel() const { return m_lbNone; }
    QWidget* itemLayWidget() const { return m_itemLayWidget; }

public slots:
    void slot_stateChanged();

private:
    void refreshDevices();
    UI_Item* addItem(int number, const QString& deviceId);

    QWidget* m_content = nullptr;
    QLabel* m_label1 = nullptr;
    QLabel* m_lbNone = nullptr;
    QWidget* m_itemLayWidget = nullptr;
    QVBoxLayout* m_mainLayout = nullptr;
    QMap<QString, UI_Item*> m_items;
};
