// The whole table layer.
#pragma once

#include "sql/Condition.h"
#include "sql/Database.h"
#include "sql/Field.h"
#include "sql/FieldSet.h"
#include "sql/Record.h"
#include "sql/Table.h"
#include "sql/Time.h"
#include "sql/Transaction.h"
#include "sql/Trigger.h"
#include "sql/Value.h"
