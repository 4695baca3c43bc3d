#include "Face/RicheditDropTarget.h"

#include "Face/RichEditEx.h"

using namespace DuiLib;

namespace {

DWORD Preferred(DWORD allowed) {
    if (allowed & DROPEFFECT_COPY)
        return DROPEFFECT_COPY;
    return allowed & (DROPEFFECT_MOVE | DROPEFFECT_LINK);
}

}  // namespace

DWORD CRicheditDropTarget::DragEnter(const CDropData&, POINT, DWORD allowed) { return Preferred(allowed); }

DWORD CRicheditDropTarget::DragOver(const CDropData&, POINT, DWORD allowed) { return Preferred(allowed); }

DWORD CRicheditDropTarget::Drop(CDropData& data, POINT pt, DWORD allowed) {
    if (data.HasFiles())
        return Preferred(allowed);
    if (allowed == DROPEFFECT_NONE || !m_pEdit)
        return DROPEFFECT_NONE;
    const RECT& rc = m_pEdit->GetPos();
    if (pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom)
        return Preferred(allowed);
    return DROPEFFECT_NONE;
}
