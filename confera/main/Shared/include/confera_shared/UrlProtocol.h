// The product's URL protocol rule, which the product information and the command-line check share.
#pragma once

#include <QString>

namespace confera {

// The URL protocol text of the product from its resource text: lower case, ending with ':'.
QString productUrlProtocol(const QString& resourceText);

}  // namespace confera
