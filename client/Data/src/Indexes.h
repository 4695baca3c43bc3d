// The indexes of the account file's message, session, notice and other page and key queries.
#pragma once

#include "sql/Database.h"

// Each query of a page or a key reads only the rows it returns. An index changes no result.
void CreateIndexes(sql::Database& account);
