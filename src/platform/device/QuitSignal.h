// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

// SIGTERM and SIGINT (a system shutting down, a session closed, Ctrl+C) ask the game to
// quit the way its own quit does, so the record is saved. The handler only raises a flag
// that the frame loop reads; a second signal, while the first is still being handled,
// ends the process at once, so a save that cannot finish never holds it hostage.
class QuitSignal {
public:
    // Installs the handlers; call once, before the window and the first frame.
    static void Install();
    static bool Received();
    // Which signal arrived (0 for none), for the log line of the quit.
    static int Number();
};

}  // namespace engine
