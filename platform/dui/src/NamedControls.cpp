/*
 * Holds the controls of one name as a single pointer or, from the second control on, as a list
 * that may have empty slots. Add moves the single pointer into the list when company arrives;
 * Remove empties a slot, then drops the list or closes it up. First and All are const, yet they
 * may advance head, build the list or renumber slots, which is why that state is mutable. m_one
 * and m_many are not both set between calls.
 */
#include "NamedControls.h"

#include <algorithm>

#include "dui/ControlUI.h"

namespace DuiLib {

// The remembered slot may stem from another list, so it counts only if this list holds the control
// there.
bool NamedControls::AtItsSlot(const CControlUI* control) const {
    const auto& order = m_many->order;
    return control->m_nameSlot < order.size() && order[control->m_nameSlot] == control;
}

size_t NamedControls::SlotOf(const CControlUI* control) const {
    if (AtItsSlot(control))
        return control->m_nameSlot;
    const auto& order = m_many->order;
    auto it = std::find(order.begin() + ptrdiff_t(m_many->head), order.end(), control);
    return it == order.end() ? size_t(-1) : size_t(it - order.begin());
}

bool NamedControls::Add(CControlUI* control) {
    if (Empty()) {
        m_one = control;
        return true;
    }
    if (m_one == control)
        return false;
    if (m_one)
        Spread();
    // a control remembers one slot: one listed here has it unless it is listed under another
    // name too, which a rename or a move to another manager ends before the control comes back
    if (AtItsSlot(control))
        return false;
    control->m_nameSlot = uint32_t(m_many->order.size());
    m_many->order.push_back(control);
    return true;
}

bool NamedControls::Remove(const CControlUI* control) {
    if (m_one) {
        if (m_one != control)
            return false;
        m_one = nullptr;
        return true;
    }
    if (!m_many)
        return false;
    const size_t slot = SlotOf(control);
    if (slot >= m_many->order.size())
        return false;
    m_many->order[slot] = nullptr;
    // With 4 slots, two holes stay (2 * 2 is not above 4); the third removal gives 6 > 4 and
    // closes the list up.
    if (++m_many->holes == m_many->order.size())
        m_many.reset();
    else if (m_many->holes * 2 > m_many->order.size())
        Compact();
    return true;
}

CControlUI* NamedControls::First() const {
    if (!m_many)
        return m_one;
    auto& [order, head, holes] = *m_many;
    // Head stays where the scan ends, so the next look-up does not pass the same empty slots
    // again.
    while (head < order.size() && !order[head])
        ++head;
    return head < order.size() ? order[head] : nullptr;
}

const std::vector<CControlUI*>& NamedControls::All() const {
    static const std::vector<CControlUI*> kNone;
    if (m_one)
        Spread();
    if (!m_many)
        return kNone;
    if (m_many->holes > 0)
        Compact();
    return m_many->order;
}

void NamedControls::Spread() const {
    m_many = std::make_unique<Many>();
    m_many->order.push_back(m_one);
    m_one->m_nameSlot = 0;
    m_one = nullptr;
}

void NamedControls::Compact() const {
    auto& [order, head, holes] = *m_many;
    std::erase(order, nullptr);
    for (size_t i = 0; i < order.size(); ++i)
        order[i]->m_nameSlot = uint32_t(i);
    head = holes = 0;
}

}  // namespace DuiLib
