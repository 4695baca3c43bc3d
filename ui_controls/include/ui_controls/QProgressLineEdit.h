// A line edit that can show a green progress bar behind its text. GUI thread only.
#pragma once

#include <QLineEdit>

#include "ui_controls/Namespace.h"

namespace UICTL_HIDDEN ui_controls {

class QProgressLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit QProgressLineEdit(QWidget* parent = nullptr);

    // Values above the maximum show a full bar. The maximum stays above 0.
    void setMaximum(int maximum);
    int maximum() const { return m_maximum; }
    void setValue(int value);
    int value() const { return m_value; }
    void setProgressShown(bool shown);
    bool progressShown() const { return m_progressShown; }
    // Pixels from the left edge to the text while the progress shows.
    void setTextOffset(int offset);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_maximum = 100;
    int m_value = 0;
    bool m_progressShown = false;
    int m_textOffset = 4;
};

}  // namespace ui_controls
