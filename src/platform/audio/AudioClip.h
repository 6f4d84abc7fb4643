// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace engine {

// A decoded sound that audio sources play. Clips are made and cached by the Audio service
// (Audio::LoadClip) and shared by handle; the decoded data lives until the service goes.
class AudioClip {
public:
    AudioClip(std::string name, double length, int handle) : name_(std::move(name)), length_(length), handle_(handle) {}
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The file name without folder and extension ("Coin" for "SoundsEffect/Coin.wav").
    const std::string& name() const { return name_; }
    // Length of one pass in seconds.
    double length() const { return length_; }
    int handle() const { return handle_; }

private:
    std::string name_;
    double length_;
    int handle_;
};

}  // namespace engine
