// A control that shows a Qt widget (an edit, a rich edit, a web view) in its rectangle. The widget
// becomes a child of the window's widget, follows the control's position, visibility and enabled
// state, and shares the paint manager's focus. The control owns the widget. A control may make its
// widget only when it is first shown (MakeWidget).
#pragma once

#include "dui/ControlUI.h"

class QWidget;

namespace DuiLib {

class VTDUI_API CWidgetHostUI : public CControlUI {
public:
    CWidgetHostUI();
    ~CWidgetHostUI() override;

    const char* GetClass() const override;
    void* GetInterface(const std::string& name) override;

    // Takes ownership of widget (deleting an earlier one).
    void SetWidget(QWidget* widget);
    QWidget* GetWidget() const;

    void SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init = true) override;
    void SetPos(RECT rc, bool needInvalidate = true) override;
    void Move(SIZE offset, bool needInvalidate = true) override;
    void SetVisible(bool visible = true) override;
    void SetInternVisible(bool visible = true) override;
    void SetEnabled(bool enable = true) override;
    void SetFocus() override;
    void DoEvent(TEventUI& event) override;

protected:
    // Puts the widget where the control is, clipped to the parents' rectangles; a control without a
    // widget that is to be shown gets the one MakeWidget makes.
    void PlaceWidget();
    // The widget of a control shown without one (null: none).
    virtual QWidget* MakeWidget() { return nullptr; }

private:
    // Takes the widget in: parent, focus watch and enabled state.
    void AdoptWidget(QWidget* widget);

    struct Impl;
    Impl* d;
};

}  // namespace DuiLib
