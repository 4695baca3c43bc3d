/*
 * Checks a delete trigger through its life: created once, refused a second time, fired by a delete
 * that cascades down a parent chain, then removed.
 */
#include <gtest/gtest.h>

#include "SqlTestUtil.h"

namespace {

using sqltest::Rows;

const sql::Field kNodes[] = {sql::Field(sql::FIELD_KEY), sql::Field("id", sql::type_int, sql::flag_not_null),
                             sql::Field("parent", sql::type_int, sql::flag_not_null),
                             sql::Field(sql::DEFINITION_END)};

class TriggerTest : public sqltest::DbTest {};

TEST_F(TriggerTest, DeletingARootRemovesItsSubtreeWhenRecursive) {
    // SQLite leaves recursive triggers off by default; the trigger's own delete would then not
    // fire it again, and node 4 would survive.
    ASSERT_TRUE(db.setTriggerRecursive(true));
    sql::Table nodes(db.getHandle(), "nodes", kNodes);
    ASSERT_TRUE(nodes.create());
    // 1 -> 2 -> 3 -> 4, and 5 apart.
    for (auto [id, parent] : {std::pair{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 0}}) {
        sql::Record r(nodes.fields());
        r.setInteger(1, id);
        r.setInteger(2, parent);
        ASSERT_TRUE(nodes.addRecord(&r));
    }
    sql::Trigger trigger(db.getHandle(), "Trg_Del", "nodes", sql::trigger_after, sql::trigger_delete,
                         "delete from nodes where parent=OLD.id");
    EXPECT_FALSE(trigger.exists());
    ASSERT_TRUE(trigger.create()) << trigger.errMsg();
    EXPECT_TRUE(trigger.exists());
    EXPECT_FALSE(trigger.create());  // already there
    EXPECT_EQ(Rows(file, "select tbl_name from sqlite_master where type='trigger' and name='Trg_Del'")[0][0],
              "nodes");

    // Field 1 is id, so this deletes node 2; the trigger then removes 3, whose deletion removes 4.
    // Node 1 stays because the cascade only runs from parent to child.
    ASSERT_TRUE(nodes.deleteRecords(1, sql::Value(2)));
    EXPECT_EQ(Rows(file, "select id from nodes order by id"),
              (std::vector<std::vector<std::string>>{{"1"}, {"5"}}));
    ASSERT_TRUE(trigger.remove());
    EXPECT_FALSE(trigger.exists());
}

}  // namespace
