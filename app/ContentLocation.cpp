/*
 * Finds an installed program's content from the place of its executable.
 */
#include "app/ContentLocation.h"

namespace pb {

bool installedContent(const std::filesystem::path& executable, ContentLocation& out) {
    if (executable.empty()) return false;
    // Two steps up drop the file name and its folder: /usr/bin/book gives /usr/share/picturebook.
    const std::filesystem::path share = executable.parent_path().parent_path() / "share" / "picturebook";
    std::error_code ec;
    if (!std::filesystem::is_directory(share / "content", ec) ||
        !std::filesystem::is_directory(share / "generated-content", ec))
        return false;
    // Set only when both folders exist; otherwise out stays as it was.
    out = {share / "content", share / "generated-content"};
    return true;
}

std::filesystem::path runningExecutable() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self;
}

}  // namespace pb
