// The sound library's own messages. On a machine without a sound card ALSA prints a dozen
// lines of its configuration errors straight to the terminal when the sound device is looked
// for; these go to the log as information lines instead (so to the log file, and to the
// terminal only with --verbose). Call before the sound device is opened. Nothing happens when
// ALSA is not there.
#pragma once

namespace pb {

void routeAlsaMessagesToLog();

}  // namespace pb
