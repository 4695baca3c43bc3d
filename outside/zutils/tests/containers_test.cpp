// The container templates as their users rely on them.
#include <gtest/gtest.h>

#include "zutils/ZMap.h"
#include "zutils/ZString.h"

TEST(ZStringTest, KeepsEveryByteAndComparesByContent) {
    const char bytes[] = {'a', '\0', 'b'};
    ZString s(bytes, 3);
    EXPECT_EQ(s.GetLength(), 3);
    EXPECT_EQ(std::string(s.GetBuffer(), 3), std::string(bytes, 3));
    EXPECT_EQ(ZString("abc").GetLength(), 3);
    EXPECT_EQ(ZString(nullptr), ZString());
    EXPECT_STREQ(ZString().GetBuffer(), "");
    EXPECT_NE(ZString("a", 1), ZString(bytes, 3));

    ZString copy = s;
    copy = copy;  // self-assignment keeps the text
    EXPECT_EQ(copy, s);
    copy.Assign(copy.GetBuffer() + 2, 1);  // from its own bytes
    EXPECT_EQ(copy, ZString("b"));
    copy.Empty();
    EXPECT_TRUE(copy.IsEmpty());
}

TEST(ZArrayTest, GrowsByFiveAndCopiesElementByElement) {
    ZArray<int> a;
    EXPECT_EQ(a.GetUpperBound(), -1);
    const int capacities[] = {5, 5, 5, 5, 5, 10, 10, 10, 10, 10, 15};
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(a.Add(i * 10), i);
        EXPECT_EQ(a.GetCapacity(), capacities[i]) << i;
    }
    ZArray<int> b = a;
    a[0] = 99;
    EXPECT_EQ(b.GetSize(), 11);
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(b[10], 100);
    b.RemoveAll();
    EXPECT_EQ(b.GetSize(), 0);
}

TEST(ZMapTest, FirstEqualKeyWinsAndIndexingAppends) {
    ZMap<ZString, ZString> m;
    m[ZString("b")] = ZString("1");
    m[ZString("a")] = ZString("2");
    m[ZString("b")] = ZString("3");  // same key: the pair keeps its place
    ASSERT_EQ(m.size(), 2);
    ZString key, value;
    ASSERT_TRUE(m.extract(0, key, value));
    EXPECT_EQ(key, ZString("b"));
    EXPECT_EQ(value, ZString("3"));
    EXPECT_FALSE(m.extract(2, key, value));
    EXPECT_FALSE(m.find(ZString("c"), value));
    EXPECT_EQ(m[ZString("c")], ZString());
    EXPECT_EQ(m.size(), 3);
    ZMap<ZString, ZString> copy = m;
    m.clear();
    EXPECT_EQ(m.size(), 0);
    ASSERT_TRUE(copy.find(ZString("a"), value));
    EXPECT_EQ(value, ZString("2"));
}
