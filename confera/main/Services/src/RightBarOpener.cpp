/*
 * Makes the right bar through a stored factory function that setFactory replaces; create returns
 * null while that function is empty.
 */
#include "confera_services/RightBarOpener.h"

namespace {

std::function<QWidget*(QWidget*)>& rightBarFactory() {
    static std::function<QWidget*(QWidget*)> factory;
    return factory;
}

}  // namespace

QWidget* RightBarOpener::create(QWidget* parent) {
    return rightBarFactory() ? rightBarFactory()(parent) : nullptr;
}

void RightBarOpener::setFactory(std::function<QWidget*(QWidget*)> factory) {
    rightBarFactory() = std::move(factory);
}
