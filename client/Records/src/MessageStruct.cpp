#include "Records/MessageStruct.h"

bool CMessageStruct::PassesChatFilter() const {
    return contentType != 64 && state != 2 && state != 6 && state != 10 && state != 11;
}
