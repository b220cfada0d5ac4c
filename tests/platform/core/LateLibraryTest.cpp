// A library loaded when first needed: its functions are found and work; a missing file or a
// missing function leaves the whole table empty and says which.
#include <gtest/gtest.h>
#include <zlib.h>

#include "platform/core/LateLibrary.h"

extern "C" int pb_no_such_function(int);

namespace pb {
namespace {

#define PB_ZLIB_FUNCTIONS(F) F(zlibVersion) F(crc32)
PB_LATE_FUNCTIONS(Zlib, PB_ZLIB_FUNCTIONS)

#define PB_ZLIB_AND_MORE_FUNCTIONS(F) F(zlibVersion) F(pb_no_such_function)
PB_LATE_FUNCTIONS(ZlibAndMore, PB_ZLIB_AND_MORE_FUNCTIONS)

TEST(LateLibraryTest, ItsFunctionsAreFoundAndWork) {
    const Zlib z = Zlib::load("zlib", {"libz-not-here.so.1", "libz.so.1"});
    ASSERT_TRUE(z.loaded()) << z.error;
    ASSERT_NE(z.crc32, nullptr);
    const Bytef abc[] = {'a', 'b', 'c'};
    EXPECT_EQ(z.crc32(0, abc, 3), 0x352441c2u);
    EXPECT_STREQ(z.zlibVersion(), ZLIB_VERSION);
}

TEST(LateLibraryTest, AMissingFileOrFunctionLeavesNothingAndSaysWhich) {
    const Zlib none = Zlib::load("zlib", {"libz-not-here.so.1"});
    EXPECT_FALSE(none.loaded());
    EXPECT_EQ(none.crc32, nullptr);
    EXPECT_NE(none.error.find("zlib cannot be loaded: "), std::string::npos) << none.error;
    EXPECT_NE(none.error.find("libz-not-here.so.1"), std::string::npos) << none.error;

    const ZlibAndMore part = ZlibAndMore::load("zlib", {"libz.so.1"});
    EXPECT_FALSE(part.loaded());
    EXPECT_EQ(part.zlibVersion, nullptr);
    EXPECT_EQ(part.error, "zlib has no pb_no_such_function");
}

}  // namespace
}  // namespace pb
