// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct RenderFrame;

// Where frames go: the GL backend of a window, or the null backend when headless. The
// Renderer owns the current one; a window swaps its GL backend in for its lifetime.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Draws the frame; returns the number of draw calls issued.
    virtual int Draw(const RenderFrame& frame) = 0;
    // The last drawn image, rows top to bottom, RGBA. False with `error` when there is none.
    virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height, std::string& error) = 0;
    virtual bool drawsPixels() const = 0;
    // The share of the screen the last frame drew again (1: all of it, 0: nothing changed).
    virtual double lastRedrawnShare() const { return 1.0; }
    // How images reach the screen: "window" (changed parts redrawn into the window's kept
    // image), "copy" (into a kept target copied into the window), "whole" (every image drawn
    // whole), "none" (headless).
    virtual const char* presentPath() const { return "none"; }
    // A check of redrawing only what changed: when the last frame was drawn in part, draws it
    // again whole and returns how many pixels differ between the two images (the whole one
    // stays); -1 when the last frame was drawn whole or its image cannot be read.
    virtual long long DifferenceFromWhole(const RenderFrame& /*frame*/) { return -1; }
};

// Headless: counts what would be drawn and draws nothing.
class NullBackend final : public RenderBackend {
public:
    int Draw(const RenderFrame& frame) override;
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height, std::string& error) override;
    bool drawsPixels() const override { return false; }
    int framesDrawn() const { return frames_; }

private:
    int frames_ = 0;
};

}  // namespace engine
