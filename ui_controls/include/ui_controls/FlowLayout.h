// A layout that places its widgets in rows from left to right and starts a new row when the width
// is used up. It holds widget items only and owns them. GUI thread only.
#pragma once

#include <QLayout>
#include <QList>
#include <QStyle>

#include "ui_controls/Namespace.h"

namespace UICTL_HIDDEN ui_controls {

class FlowLayout : public QLayout {
public:
    // Spacings of -1 ask the style.
    explicit FlowLayout(QWidget* parent = nullptr, int margin = -1, int hSpacing = -1, int vSpacing = -1);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int horizontalSpacing() const;
    int verticalSpacing() const;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    QSize sizeHint() const override;
    QLayoutItem* takeAt(int index) override;

private:
    int doLayout(const QRect& rect, bool testOnly) const;
    int smartSpacing(QStyle::PixelMetric pm) const;

    QList<QLayoutItem*> m_items;
    int m_hSpace;
    int m_vSpace;
};

}  // namespace ui_controls
