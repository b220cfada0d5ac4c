// Notice: a short message for the person at the screen, in a window of the system's own, for
// what the program cannot say through the book (it stops before the book opens).
#pragma once

#include <string>

namespace pb {

// Shows the message and waits for it to be closed; false when no window could show it (no
// display), so the caller can say it elsewhere too.
bool showNotice(const std::string& title, const std::string& text);

}  // namespace pb
