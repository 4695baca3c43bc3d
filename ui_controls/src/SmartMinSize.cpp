#include "ui_controls/SmartMinSize.h"

#include <QWidget>

namespace UICTL_HIDDEN ui_controls {

namespace {

int smartMin(QSizePolicy::Policy policy, int hint, int minHint) {
    if (policy == QSizePolicy::Ignored)
        return 0;
    if (policy & QSizePolicy::ShrinkFlag)
        return minHint;
    return qMax(hint, minHint);
}

}  // namespace

QSize smartMinSize(const QSize& sizeHint, const QSize& minSizeHint, const QSize& minSize,
                   const QSize& maxSize, const QSizePolicy& policy) {
    QSize s(smartMin(policy.horizontalPolicy(), sizeHint.width(), minSizeHint.width()),
            smartMin(policy.verticalPolicy(), sizeHint.height(), minSizeHint.height()));
    s = s.boundedTo(maxSize);
    if (minSize.width() > 0)
        s.setWidth(minSize.width());
    if (minSize.height() > 0)
        s.setHeight(minSize.height());
    return s.expandedTo(QSize(0, 0));
}

QSize smartMinSize(const QWidget* widget) {
    return smartMinSize(widget->sizeHint(), widget->minimumSizeHint(), widget->minimumSize(),
                        widget->maximumSize(), widget->sizePolicy());
}

}  // namespace ui_controls
