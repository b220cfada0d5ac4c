// An installed program finds its content beside itself; a half-installed one (content without
// the generated part) or an unknown program file falls back to the build's defaults.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/ContentLocation.h"
#include "tests/support/Harness.h"

namespace pb {
namespace {

TEST(ContentLocation, AnInstalledProgramUsesTheContentBesideIt) {
    test::TempDir prefix;
    const auto share = prefix.path() / "share" / "picturebook";
    const auto exe = prefix.path() / "bin" / "picturebook";
    std::filesystem::create_directories(exe.parent_path());
    ContentLocation found;
    EXPECT_FALSE(installedContent(exe, found)) << "nothing installed";
    std::filesystem::create_directories(share / "content");
    EXPECT_FALSE(installedContent(exe, found)) << "no generated content";
    std::filesystem::create_directories(share / "generated-content");
    ASSERT_TRUE(installedContent(exe, found));
    EXPECT_EQ(found.content, share / "content");
    EXPECT_EQ(found.generated, share / "generated-content");
    EXPECT_FALSE(installedContent({}, found));
}

TEST(ContentLocation, TheRunningProgramIsKnown) {
    const auto self = runningExecutable();
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(self));
}

}  // namespace
}  // namespace pb
