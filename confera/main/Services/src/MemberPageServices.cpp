/*
 * Holds the shared table of functions for the members page and, apart from it, the factory that
 * makes the page; create returns null while the factory is empty.
 */
#include "confera_services/MemberPageServices.h"

#include "confera_services/MembersPageOpener.h"

MemberPageServices& MemberPageServices::instance() {
    static MemberPageServices services;
    return services;
}

QString MemberPageServices::rolesTextOf(int roles, const QString& separator) const {
    // Without a text source the role bits show as a number: bits 1 and 4 give "5".
    return rolesText ? rolesText(roles, separator) : QString::number(roles);
}

namespace {
std::function<QWidget*(QWidget*)>& membersPageFactory() {
    static std::function<QWidget*(QWidget*)> factory;
    return factory;
}
}  // namespace

QWidget* MembersPageOpener::create(QWidget* parent) {
    return membersPageFactory() ? membersPageFactory()(parent) : nullptr;
}

void MembersPageOpener::setFactory(std::function<QWidget*(QWidget*)> factory) {
    membersPageFactory() = std::move(factory);
}
