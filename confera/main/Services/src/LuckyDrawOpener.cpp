/*
 * Reaches the lucky-draw dialog through two separate functions, one to create it and one to show
 * it; setting one leaves the other as it was.
 */
#include "confera_services/LuckyDrawOpener.h"

#include <utility>

namespace confera {

namespace {
// A function-local static is built on first use, so a setter may run even during static
// initialisation.
std::function<void(QWidget*)>& luckyDrawCreateFn() {
    static std::function<void(QWidget*)> fn;
    return fn;
}
std::function<void()>& luckyDrawOpenFn() {
    static std::function<void()> fn;
    return fn;
}
}  // namespace

void LuckyDrawOpener::create(QWidget* parent) {
    if (luckyDrawCreateFn())
        luckyDrawCreateFn()(parent);
}

void LuckyDrawOpener::open() {
    if (luckyDrawOpenFn())
        luckyDrawOpenFn()();
}

void LuckyDrawOpener::setCreate(std::function<void(QWidget*)> fn) { luckyDrawCreateFn() = std::move(fn); }

void LuckyDrawOpener::setOpen(std::function<void()> fn) { luckyDrawOpenFn() = std::move(fn); }

}  // namespace confera
