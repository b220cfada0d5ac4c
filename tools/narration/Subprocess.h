// Running another program (the speech synthesiser, the audio converter) from a build tool.
//
// The program gets its arguments as a vector, never through a shell, so no word of a text can
// become an option or a command. Standard input reads an empty file; standard output and error
// are captured whole, for the caller's message when the program fails.
#pragma once

#include <string>
#include <vector>

namespace pb::narration {

struct ProcessResult {
    int exitCode = -1;  // -1: did not start or was ended by a signal (see `failure`)
    std::string out;
    std::string err;
    std::string failure;  // why it did not run to an exit code; empty when it did

    bool ok() const { return failure.empty() && exitCode == 0; }
    // "exit 1: <stderr>" or the failure, on one line per stderr line, for messages.
    std::string describe() const;
};

// Runs argv[0] (looked up in PATH when it has no slash) and waits for it.
ProcessResult runProcess(const std::vector<std::string>& argv);

}  // namespace pb::narration
