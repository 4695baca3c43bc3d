/*
 * Checks that an age rises on the birthday itself, that an infant or a future birthday counts as
 * 1, and that an incomplete or empty birthday gives 0.
 */
#include <gtest/gtest.h>

#include "Common/Age.h"

TEST(Age, AgeFromBirthday) {
    const struct {
        const char* birthday;
        int y, m, d, age;
    } cases[] = {{"2000-05-20", 2020, 5, 19, 19}, {"2000-05-20", 2020, 5, 20, 20},
                 {"2000-05-20", 2020, 6, 1, 20},  {"2019-03-01", 2019, 6, 1, 1},
                 {"1990", 2020, 1, 1, 0},         {"", 2020, 1, 1, 0},
                 {"2030-01-01", 2020, 1, 1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(AgeOn(c.birthday, c.y, c.m, c.d), c.age) << c.birthday << " on " << c.y << "-" << c.m;
}
