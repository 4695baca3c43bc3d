/*
 * Decides what a drag over the chat window may do and passes on files dropped beside the input.
 * While dragging, the answer depends only on the allowed effects; the position counts only at the
 * drop, where anything but files is accepted on the input alone.
 */
#include "Face/RicheditDropTarget.h"

#include "Face/RichEditEx.h"
#include "FaceLogic/PastedData.h"

using namespace DuiLib;

namespace {

DWORD Preferred(DWORD allowed) {
    if (allowed & DROPEFFECT_COPY)
        return DROPEFFECT_COPY;
    // Move and link both remain when both are allowed; 0 equals DROPEFFECT_NONE.
    return allowed & (DROPEFFECT_MOVE | DROPEFFECT_LINK);
}

}  // namespace

DWORD CRicheditDropTarget::DragEnter(const CDropData&, POINT, DWORD allowed) { return Preferred(allowed); }

DWORD CRicheditDropTarget::DragOver(const CDropData&, POINT, DWORD allowed) { return Preferred(allowed); }

DWORD CRicheditDropTarget::Drop(CDropData& data, POINT pt, DWORD allowed) {
    // Without an edit the rectangle is empty, so no point counts as on it.
    const RECT rc = m_pEdit ? m_pEdit->GetPos() : RECT{0, 0, 0, 0};
    const bool onEdit = pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
    if (data.HasFiles()) {
        // On the input its callback takes them; elsewhere in the window they go out from here.
        if (!onEdit && m_pEdit && Preferred(allowed) != DROPEFFECT_NONE)
            if (std::vector<std::string> files = RegularFilesOf(data.GetFiles()); !files.empty())
                m_pEdit->GiveFiles(files);
        return Preferred(allowed);
    }
    if (allowed == DROPEFFECT_NONE || !m_pEdit)
        return DROPEFFECT_NONE;
    return onEdit ? Preferred(allowed) : DROPEFFECT_NONE;
}
