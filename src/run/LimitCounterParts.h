// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Object.h"

namespace engine {
class Animation;
class GameObject;
class Image;
class Text;
class Transform;
class World;
}  // namespace engine

namespace game {

// What the time and move counters share: whether a limit may count this frame, whether
// targets remain, and their widgets' common pieces. Stateless helpers.
struct LimitCounterParts {
    // Neither dead, nor paused, nor behind the ready panel.
    static bool MayCount();
    static bool TargetsRemain();
    static bool English();
    static void ShowRedWarning(bool show);
    static void Tick();
    static void KillHero();
    static void SetSprite(engine::Image* image, const std::vector<std::string>& list, int index);
    // The banner's picture for the language in force, its object hidden.
    static void HideBanner(engine::Image* banner, const std::vector<std::string>& list);
    static void ShowBanner(engine::Image* banner, engine::Animation* bannerAnim);

    struct Widgets {
        engine::Image* bg = nullptr;
        engine::Image* fill = nullptr;
        engine::Text* text = nullptr;
        engine::Animation* anim = nullptr;
        engine::Image* banner = nullptr;
        engine::Animation* bannerAnim = nullptr;
    };
    // The dial of one limit kind: its icon (`icon`, a sprite) says what it counts and its
    // banner says what ran out (`overKey`, a language-table key).
    // The words of a language-table key in the language in force.
    static std::string BannerText(std::string_view key);
    static Widgets Build(engine::World& world, engine::GameObject& root, const char* icon, const char* overKey);
};

}  // namespace game
