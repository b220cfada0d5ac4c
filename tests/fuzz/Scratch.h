// A fresh folder of the fuzzer's own process, removed when it ends: parallel jobs (-jobs, -fork)
// never share files. On a memory file system when there is one, so that files cost no disk.
#pragma once

#include <stdlib.h>

#include <cerrno>

#include <filesystem>
#include <string>

namespace pb::fuzz {

class Scratch {
public:
    explicit Scratch(const std::string& name) {
        const std::filesystem::path shm = "/dev/shm";
        const std::filesystem::path base = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        std::string pattern = (base / ("pb-fuzz-" + name + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) throw std::filesystem::filesystem_error("mkdtemp", pattern, std::error_code(errno, std::generic_category()));
        dir_ = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

}  // namespace pb::fuzz
