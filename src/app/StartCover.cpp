// SPDX-License-Identifier: MIT
#include "app/StartCover.h"

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuild.h"
#include "ui/UIManager.h"

namespace game {

namespace {

// A start that shows nothing for this long is not held up by the cover (about two seconds).
constexpr int kLongestFrames = 120;

class StartCoverWatch : public engine::Behaviour {
public:
    void LateUpdate() override {
        UIManager* ui = UIManager::instance();
        const bool shown = ui && (ui->showLayer.Get() || !ui->showDlgs.empty());
        if (shown || ++frames_ > kLongestFrames) world().Destroy(&gameObject());
    }

private:
    int frames_ = 0;
};

}  // namespace

void BuildStartCover(engine::World& world) {
    // Above every screen, so nothing drawn before the first screen shows comes through.
    engine::Canvas& canvas = engine::CreateCanvas(world, "StartCover", 2000);
    engine::Image& cover = engine::CreateImage(world, "Cover", &canvas.transform(), "", {0, 0});
    cover.GetComponent<engine::RectTransform>()->Stretch();
    cover.raycastTarget = false;
    cover.SetColor(glm::vec4(0.05f, 0.07f, 0.19f, 1.0f));
    canvas.gameObject().AddComponent<StartCoverWatch>();
}

}  // namespace game
