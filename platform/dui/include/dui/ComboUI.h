// A combo: shows the text of its selected item; a click opens a drop list (a popup below it
// holding one row per item) and sends "dropdown". Choosing a row selects that item and sends
// "itemselect" (wParam: new index, lParam: old index). The items stay children of the combo.
#pragma once

#include "dui/ListUI.h"

namespace DuiLib {

class CComboDropWnd;
class CPopupWnd;

class VTDUI_API CComboUI : public CContainerUI, public IListOwnerUI {
public:
    CComboUI();
    ~CComboUI() override;

    const char* GetClass() const override;
    void* GetInterface(const std::string& name) override;
    UINT GetControlFlags() const override;

    TListInfoUI* GetListInfo() override { return &m_ListInfo; }
    int GetCurSel() const override { return m_iCurSel; }
    bool SelectItem(int index, bool takeFocus = false) override;
    std::string GetText() const override;

    bool Add(CControlUI* control) override;
    bool AddAt(CControlUI* control, int index) override;
    bool RemoveAt(int index, bool doNotDestroy = false) override;
    void RemoveAll() override;

    // Opens the drop list (true) or closes it.
    bool Activate() override;
    void CloseDropList();
    // The open drop list window, or null.
    CPopupWnd* GetDropWindow() const;
    SIZE GetDropBoxSize() const { return m_szDropBox; }
    void SetDropBoxSize(SIZE size) { m_szDropBox = size; }

    void SetPos(RECT rc, bool needInvalidate = true) override;
    void Move(SIZE offset, bool needInvalidate = true) override;
    bool MoveChildrenLater(SIZE) override { return false; }
    CControlUI* FindControl(FINDCONTROLPROC proc, void* data, UINT flags) override;
    void DoEvent(TEventUI& event) override;
    void DoPaint(QPainter* painter, const RECT& rcPaint) override;
    void SetAttribute(const std::string& name, const std::string& value) override;

private:
    friend class CComboDropWnd;
    void DropClosed() { m_pDrop = nullptr; }

    int m_iCurSel = -1;
    SIZE m_szDropBox{0, 150};
    TListInfoUI m_ListInfo;
    CComboDropWnd* m_pDrop = nullptr;
    DWORD m_dwTextColor = 0;
};

}  // namespace DuiLib
