// The modal dialog that edits a group or discussion-group name. Its owner keeps it through a
// shared pointer, sets the caption, shows it modally and reads GetName when the result is 6
// (confirmed); 1 (cancel) or the close button leave the name as it was. UI thread.
#pragma once

#include <string>

#include "dui/UIlib.h"

class CModiMUCNameWnd : public DuiLib::WindowImplBase {
public:
    static constexpr UINT kConfirmed = 6;
    static constexpr UINT kCancelled = 1;

    explicit CModiMUCNameWnd(const std::string& name);

    const std::string& GetName() const { return m_name; }
    void InitWindow() override;
    void Notify(DuiLib::TNotifyUI& msg) override;
    void OnClick(DuiLib::TNotifyUI& msg) override;

private:
    void UpdateConfirm();

    std::string m_name;
    DuiLib::CControlUI* m_edit = nullptr;
    DuiLib::CControlUI* m_confirm = nullptr;
};
