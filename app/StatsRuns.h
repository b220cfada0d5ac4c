// --stats N: the start-up figures taken as an outside observer would. The book and the bare
// window (pb_bare_window, beside the program) run as separate processes in turn, book first,
// N pairs; each reports how long after its process started its first present returned, and
// this process notes when it started each one (kStartedAtVariable), so loading the program and
// its libraries counts to the microsecond. Printed: each pair, then the median and range of
// the book's time, the bare window's and their ratio, then the last book run's other figures.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"

namespace pb {

struct Spread {
    double median = 0;
    double low = 0;
    double high = 0;
};
// Of at least one value.
Spread spreadOf(std::vector<double> values);

// The arguments of one measured run of the book: those given, with --stats and its count
// replaced by --stats-run; in a window a run ends after 90 frames unless --frames was given.
std::vector<std::string> measuredRunArguments(const ProgramOptions& o);
std::vector<std::string> bareWindowArguments(const ProgramOptions& o);
// The milliseconds on a line that starts with `prefix`.
std::optional<double> figureOn(const std::string& line, std::string_view prefix);

// Runs the pairs and prints the figures; the exit code of the first book run that failed.
int runStatsPairs(const ProgramOptions& o);

}  // namespace pb
