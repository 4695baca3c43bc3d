// Growth, copies and failed allocations of the element blocks.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "zutils/ZArray.h"
#include "zutils/ZImage.h"
#include "zutils/ZMap.h"
#include "zutils/ZString.h"

// A huge block must come back null here instead of stopping the program.
extern "C" [[gnu::visibility("default"), gnu::used]] const char* __asan_default_options() {
    return "allocator_may_return_null=1";
}

namespace {

std::string Std(const ZString& s) { return std::string(s.data(), static_cast<size_t>(s.size())); }

// Points into itself, so a bytewise move would leave it pointing into the old block; counts the
// live objects so that leaks and double destruction show.
struct SelfRef {
    static inline int live = 0;
    int value = 0;
    int* self = &value;
    explicit SelfRef(int v = 0) : value(v) { ++live; }
    SelfRef(const SelfRef& o) : value(o.value) { ++live; }
    SelfRef& operator=(const SelfRef& o) {
        value = o.value;
        return *this;
    }
    ~SelfRef() { --live; }
    bool Sound() const { return self == &value; }
};

struct Big {
    char bytes[4096];
};

}  // namespace

TEST(ZArrayGrowthTest, GrowsByFiveFromEachStartingCapacity) {
    struct Case {
        int start;
        int pushes;
        int capacity;
    } cases[] = {{0, 5, 5}, {0, 6, 10}, {3, 3, 3}, {3, 4, 8}, {5, 11, 15}};
    for (const Case& c : cases) {
        ZArray<ZString> a(c.start);
        EXPECT_EQ(a.capacity(), c.start);
        for (int i = 0; i < c.pushes; ++i)
            a.push_back(ZString(std::to_string(i).c_str()));
        EXPECT_EQ(a.capacity(), c.capacity) << c.start << "+" << c.pushes;
        ASSERT_EQ(a.size(), c.pushes);
        for (int i = 0; i < c.pushes; ++i)
            EXPECT_EQ(Std(a[i]), std::to_string(i));
    }
    EXPECT_EQ(ZArray<int>::increment, 5);
}

TEST(ZArrayGrowthTest, ElementsAreMovedProperlyWhenTheBlockMoves) {
    {
        ZArray<SelfRef> a;
        for (int i = 0; i < 23; ++i)
            a.push_back(SelfRef(i));
        for (int i = 0; i < a.size(); ++i) {
            EXPECT_TRUE(a[i].Sound()) << i;
            EXPECT_EQ(a[i].value, i);
        }
        ASSERT_TRUE(a.capacity(2));
        EXPECT_EQ(a.size(), 2);
        EXPECT_EQ(SelfRef::live, 2);  // the cut-off elements were destroyed
        EXPECT_TRUE(a[1].Sound());
    }
    EXPECT_EQ(SelfRef::live, 0);
}

TEST(ZArrayGrowthTest, AssignmentDestroysWhatItOverwritesAndSurvivesItself) {
    {
        ZArray<SelfRef> a, b;
        for (int i = 0; i < 7; ++i)
            a.push_back(SelfRef(i));
        b.push_back(SelfRef(100));
        b = a;
        EXPECT_EQ(SelfRef::live, 14);
        const ZArray<SelfRef>& same = b;
        b = same;
        EXPECT_EQ(b.size(), 7);
        EXPECT_EQ(b[6].value, 6);
        EXPECT_EQ(b.capacity(), a.capacity());
        ZArray<ZString> s;
        s.push_back(ZString("x"));
        s = s;
        EXPECT_EQ(Std(s[0]), "x");
    }
    EXPECT_EQ(SelfRef::live, 0);
}

TEST(ZArrayGrowthTest, AFailedResizeKeepsTheBlock) {
    ZArray<Big> a;
    Big big{};
    big.bytes[0] = 'q';
    a.push_back(big);
    EXPECT_FALSE(a.capacity(INT_MAX));
    EXPECT_FALSE(a.capacity(0));
    EXPECT_EQ(a.capacity(), 5);
    ASSERT_EQ(a.size(), 1);
    EXPECT_EQ(a[0].bytes[0], 'q');
}

TEST(ZArrayGrowthTest, ExtractAndInsertOfPlainArrays) {
    ZArray<short> a;
    EXPECT_EQ(a.capacity(), 0);
    a.clear();
    const short values[] = {4, 5, 6};
    a.insert(values, 3);
    EXPECT_EQ(a.capacity(), 3);
    short out = -1;
    EXPECT_FALSE(a.extract(3, out));
    EXPECT_FALSE(a.extract(-1, out));
    EXPECT_EQ(out, -1);
    EXPECT_TRUE(a.extract(2, out));
    EXPECT_EQ(out, 6);
    a.insert(values, 0);
    EXPECT_EQ(a.length(), 3);
}

TEST(ZMapSpecTest, InsertReplacesAndOutOfRangeExtractGivesEmpties) {
    ZMap<ZString, ZString> m;
    m.insert(ZString("b"), ZString("2"));
    m.insert(ZString("a"), ZString("1"));
    m.insert(ZString("b"), ZString("3"));
    EXPECT_EQ(m.size(), 2);
    ZString key("k"), value("v");
    m.extract(-1, key, value);
    EXPECT_TRUE(key.IsEmpty());
    EXPECT_TRUE(value.IsEmpty());
    value = ZString("keep");
    EXPECT_FALSE(m.find(ZString("zz"), value));
    EXPECT_EQ(Std(value), "keep");
    for (int i = 0; i < 6; ++i)
        m[ZString(std::to_string(i).c_str())];
    EXPECT_EQ(m.capacity(), 10);
    m.extract(0, key, value);
    EXPECT_EQ(Std(key), "b");
    EXPECT_EQ(Std(value), "3");
}

TEST(ZStringSpecTest, AppendCopyAndImagePayloads) {
    ZString s("ab", 2);
    s.append(s.data(), s.size());  // from its own bytes
    EXPECT_EQ(Std(s), "abab");
    s.append(nullptr, 3);
    s.append("\0z", 2);
    EXPECT_EQ(s.size(), 6);
    s.copy("xy", 1);
    EXPECT_STREQ(s.c_str(), "x");
    s.clear();
    EXPECT_EQ(s.length(), 0);

    ZImage image;
    image.setFormat(ZImage::FormatARGB32);
    image.setWidth(2);
    image.setHeight(1);
    const char px[8] = {1, 0, 0, 0, 0, 0, 0, 2};
    image.setData(px, 8);
    ZImage copy = image;
    EXPECT_EQ(copy.getDataSize(), 8);
    EXPECT_EQ(copy.getData()[7], 2);
    EXPECT_EQ(copy.getFormat(), 2);
    copy.setData(nullptr, 0);
    EXPECT_EQ(copy.getDataSize(), 0);
    EXPECT_EQ(ZImage().getFormat(), ZImage::FormatUnset);
}
