// Where the program finds its content when no --content is given. An installed program keeps
// it beside itself, in <prefix>/share/picturebook/ (content/ as authored, generated-content/ as
// built), and uses that; a program run from its build tree uses the source tree's content/
// and the build's generated content.
#pragma once

#include <filesystem>

namespace pb {

struct ContentLocation {
    std::filesystem::path content;
    std::filesystem::path generated;
};

// The installed content for the program at `executable`, when it is there.
bool installedContent(const std::filesystem::path& executable, ContentLocation& out);

// The running program's own file (/proc/self/exe); empty when it cannot be told.
std::filesystem::path runningExecutable();

}  // namespace pb
