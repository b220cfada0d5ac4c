// Scenarios: small text files that drive the program through the real input path and check
// what a person would see. They serve demos, bug reports and end-to-end tests alike. This
// header holds a parsed scenario: one command per line, each with the file and line it came
// from. Includes and repeats are unrolled when it is read, so the runner sees a flat list.
// ScenarioParser.h reads the text; ScenarioRunner.h plays it against an engine.
#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace pb {

namespace scenario {

// Frames to let pass (`wait 1.5` is 45 frames at 30 per second).
struct Wait {
    int frames = 0;
};
struct Tap {
    std::string name;
};
struct Drag {
    std::string from;
    std::string onto;
};
// Focus the input field by tapping it, then type the text.
struct Type {
    std::string name;
    std::string text;
};
struct ExpectActive {
    std::string name;
};
// No active object of that name.
struct ExpectHidden {
    std::string name;
};
// The text label on the object, or on its first descendant that has one.
struct ExpectText {
    std::string name;
    std::string text;
};
// A field as the registry shows it, compared as text with numbers within a tolerance.
struct ExpectField {
    std::string name;
    std::string component;
    std::string field;
    std::string value;
};
// A log line written so far, equal to the text.
struct ExpectLog {
    std::string text;
};
// A PNG of what is drawn, relative to the scenario's screenshot folder.
struct Screenshot {
    std::filesystem::path file;
};

using Command =
    std::variant<Wait, Tap, Drag, Type, ExpectActive, ExpectHidden, ExpectText, ExpectField, ExpectLog, Screenshot>;

}  // namespace scenario

struct ScenarioLine {
    int number = 0;      // 1-based line in the file
    std::string source;  // the line as written
    scenario::Command command;
    std::string file;     // where it was written: the scenario's file or one it includes
    std::string context;  // how it was reached, innermost first: "round 3 of 62, included from a.scenario:4"
};

struct Scenario {
    std::string fileName;  // for messages ("demo.scenario:12: ...")
    std::vector<ScenarioLine> lines;
};

}  // namespace pb
