// The members page's reach into the shell and the right bar's way to make the page.
#pragma once

namespace confera {

void wireMembersPage();

}  // namespace confera
