// SPDX-License-Identifier: MIT
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/time/Routine.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

class ScenesInfo;

namespace game {

// Starts runs. Start(lvId) is the one start of a level: the scene cards, the home screen's
// start button and `--level` all go through it. As a component it is the command line's
// start, on a record whose tutorial is over; with `autoplay` the bot takes the swipes. It
// lives on its own object in the game scene, waits for the interface to finish registering
// its screens, starts the run once, and stays for the report.
class RunStarter : public engine::Behaviour {
public:
    int level = 1;
    bool autoplay = false;

    static constexpr int kMaxLevel = 240;

    // Starts global level `lvId`: the record's lv_Id, the level controller's scene and its
    // level count, the banner's map of the scene, the music, then the run. False (and
    // logged) for a level out of range.
    static bool Start(int lvId);
    // The command line's part before Start: raises the tutorial stage to 4 and marks it done
    // when lower, and takes the par loadout. False (and logged) for a level out of range.
    static bool PrepareRecord(int lvId);
    // The run's attack and health from the par loadout of `lvId` (config/par_loadout.csv):
    // what a player following the career's spending has on reaching that level.
    static void ApplyParLoadout(int lvId);
    // A start from the command line waits for the interface: the home layer shows for a few
    // frames before the run replaces it, and nothing may open over it meanwhile.
    static bool pending();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // The run of the current `AppData.lv_Id` on the prepared level controller.
    static void StartRun();
    engine::Routine StartWhenReady();
    bool waiting_ = false;
};

// The game scene's run controllers: the level controller over `levelsInfo`, the tuning
// record, the ground dresser with its walls, and the "run" report section. The limit
// counters are the run dialog's.
ScenesInfo& BuildRunControllers(engine::World& world, engine::GameObject* levelsInfo);

// Adds the starter (and the bot with `autoplay`) to the game scene: the lead calls it after
// building the game scene when `--level N` was given. False for a level out of range.
bool StartLevelFromCommandLine(engine::World& world, int level, bool autoplay);

}  // namespace game
