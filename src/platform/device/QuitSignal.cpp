// SPDX-License-Identifier: MIT
#include "platform/device/QuitSignal.h"

#include <csignal>

namespace engine {
namespace {

volatile std::sig_atomic_t received = 0;

void OnSignal(int number) { received = number; }

}  // namespace

void QuitSignal::Install() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // One shot: the handler resets to the default, so a second signal ends the process.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool QuitSignal::Received() { return received != 0; }

int QuitSignal::Number() { return received; }

}  // namespace engine
