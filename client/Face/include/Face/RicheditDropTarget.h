// The drop target a chat window registers for its input: files are always passed on; other data
// only when dropped on the input itself. UI thread only.
#pragma once

#include "dui/DropTarget.h"

class CRichEditEx;

class CRicheditDropTarget : public DuiLib::IDropTargetUI {
public:
    explicit CRicheditDropTarget(CRichEditEx* edit) : m_pEdit(edit) {}

    DWORD DragEnter(const DuiLib::CDropData& data, POINT pt, DWORD allowed) override;
    DWORD DragOver(const DuiLib::CDropData& data, POINT pt, DWORD allowed) override;
    DWORD Drop(DuiLib::CDropData& data, POINT pt, DWORD allowed) override;
    // The control is going: the window may keep the target, which then takes files only.
    void Detach() { m_pEdit = nullptr; }

private:
    CRichEditEx* m_pEdit;  // not owned; null once the control is gone
};
