// Small widgets of the management client's windows: a text edit with a grey hint, the live
// search field and a geometry animation helper. GUI thread only.
#pragma once

#include <QEasingCurve>
#include <QRect>
#include <QTextEdit>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace moderon {

// A multi-line edit that paints a hint while it is empty and has no focus.
class QPlaceholderText : public QTextEdit {
    Q_OBJECT
public:
    explicit QPlaceholderText(QWidget* parent = nullptr);
    void setPlaceholderText(const QString& text);
    QString placeholderText() const { return m_placeholder; }
    // Where the hint is drawn, in the coordinates of the edit's parent.
    QRect placeholderRect() const;
    // True when the last paint drew the hint.
    bool paintedPlaceholder() const { return m_paintedPlaceholder; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_placeholder;
    bool m_paintedPlaceholder = false;
};

// The live search field: an idle look with a search icon, and a search look with a clear button.
// Any resize returns it to the idle look and clears the text.
class SearchEdit : public QWidget {
    Q_OBJECT
public:
    explicit SearchEdit(QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const;
    QLineEdit* lineEdit() const { return m_edit; }
    QPushButton* searchIcon() const { return m_searchIcon; }
    QPushButton* clearButton() const { return m_clsBtn; }

signals:
    void s_textChanged(QString text);

public slots:
    void slot_search();
    void slot_cls();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLineEdit* m_edit;
    QPushButton* m_searchIcon;
    QPushButton* m_clsBtn;
};

// Moves target's "geometry" from from to to over durationMs; at the end the animation's machine
// deletes itself and, when both are given, member of receiver runs (a SLOT() text).
void startGeometryAnimation(QObject* target, const QRect& from, const QRect& to, int durationMs,
                            const QEasingCurve& curve, const QObject* receiver, const char* member);

}  // namespace moderon
