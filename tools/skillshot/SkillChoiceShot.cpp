// SPDX-License-Identifier: MIT
// Screenshot driver of the run's skill choice: the real game, where a second after the run
// starts the board's first chest is broken open as the hero's strike would, so
// `--level 3 --frames 300 --screenshot F` catches the chest's choice with its cards
// (SKILLSHOT_PICK=1 also takes the middle card at frame 180 of the run).
// Built as the CMake target `skillshot` (tools/skillshot/build.sh builds it).
#include <cstdlib>
#include <memory>

#include "app/GameApp.h"
#include "app/LaunchOptions.h"
#include "enemies/OtherItem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "run/ChooseItem.h"
#include "run/PlayerControl.h"
#include "run/RunDlg.h"

namespace {

OtherItem* FirstChest(engine::World& world) {
    engine::Scene& scene = world.activeScene();
    for (int i = 0; i < scene.rootCount(); ++i)
        for (OtherItem* item : scene.GetRoot(i)->GetComponentsInChildren<OtherItem>())
            if (item->aiEnemyItemInfo.aiEnemyId == Enums::AiEnemyId::XiangZi && item->gameObject().activeInHierarchy())
                return item;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    game::LaunchOptions options;
    if (auto exitCode = game::ParseLaunchOptions(argc, argv, options)) return *exitCode;
    game::GameApp app(std::move(options));
    app.OnStarted([](engine::World& world) {
        // Frames since the live part of the run began (the level label comes up with it).
        auto frames = std::make_shared<int>(-1);
        world.AddPhaseHandler(engine::FramePhase::AfterLate, [&world, frames] {
            RunDlg* dlg = RunDlg::instance();
            if (*frames < 0) {
                if (!dlg || !dlg->nowLv || !dlg->nowLv->gameObject().activeInHierarchy()) return;
                *frames = 0;
            }
            ++*frames;
            // With SKILLSHOT_PICK set, the middle card is taken two seconds after the chest.
            if (*frames == 180 && std::getenv("SKILLSHOT_PICK"))
                if (dlg && dlg->chooseItemList.size() == 3 && dlg->chooseItemList[1]->getBtn1)
                    dlg->chooseItemList[1]->getBtn1->GetComponent<engine::Button>()->Click();
            if (*frames != 60) return;
            PlayerControl* p = PlayerControl::instance();
            OtherItem* chest = FirstChest(world);
            if (!p || !chest) return;
            p->moveBoolIng = false;
            p->gameStart = false;
            chest->XiangZiOpen();
        });
    });
    return app.Run();
}
