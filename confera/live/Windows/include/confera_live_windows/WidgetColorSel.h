// The caption editor's colour picker: a swatch of the current colour beside ten colour buttons whose
// colours come from the style sheet (a button's colour is its palette's window colour).
#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QToolButton;

class WidgetColorSel : public QWidget {
    Q_OBJECT
public:
    explicit WidgetColorSel(QWidget* parent);

    // Sets the colour and the swatch without s_colorChanged.
    void setColor(const QColor& color);
    QColor color() const { return m_color; }
    QWidget* swatch() const { return m_swatch; }
    QToolButton* colorButton(int index) const { return m_buttons.value(index); }

signals:
    void s_colorChanged(QColor color);

public slots:
    void slot_buttonClicked(QAbstractButton* button);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applyColor(const QColor& color);

    QWidget* m_swatch = nullptr;
    QButtonGroup* m_group = nullptr;
    QList<QToolButton*> m_buttons;
    QColor m_color;
};
