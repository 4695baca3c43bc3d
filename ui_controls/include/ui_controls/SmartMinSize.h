// The smallest size a layout would give a widget: its minimum size where set, else what its size
// policy lets it shrink to from its size hints, bounded by its maximum size.
#pragma once

#include <QSize>
#include <QSizePolicy>

#include "ui_controls/Namespace.h"

class QWidget;

namespace UICTL_HIDDEN ui_controls {

QSize smartMinSize(const QSize& sizeHint, const QSize& minSizeHint, const QSize& minSize,
                   const QSize& maxSize, const QSizePolicy& policy);
QSize smartMinSize(const QWidget* widget);

}  // namespace ui_controls
