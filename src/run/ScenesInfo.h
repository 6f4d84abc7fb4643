// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/Enums.h"
#include "core/MonoSingleton.h"
#include "platform/scene/Prefab.h"
#include "platform/time/Routine.h"

class AppData;
class EnemyPropConfig;
class EnemyPropInfo;
class ItemObs;
class NoShowAIEnemy;
class NoShowObstacles;
class Obstacles;
class OtherItem;

namespace game {
class WaypointGraph;
}

// The controller of one attempt at one level: builds the level from its layout under
// `levelsInfo` with pooled pieces, takes its limit and enemy values from the tables, counts
// the kills, runs the win sequence (progress, banner, walk out, result or the next tutorial
// level) and hands a death over to the revive or result dialog. One per game scene, reached
// through instance(); every field of an attempt is reset by Init.
class ScenesInfo : public MonoSingleton<ScenesInfo> {
public:
    // Where the attempt stands, for the run report: "won" once the win test has succeeded,
    // "lost" once a failure result is shown.
    enum class Outcome { playing, won, lost };

    AppData* _thisAppData = nullptr;
    AppData& thisAppData();

    Enums::GameType gameType = Enums::GameType::time;
    EnemyPropConfig* enemyData = nullptr;  // null: the shared tables
    const EnemyPropInfo* enemyPropInfo = nullptr;
    engine::GameObject* levelsInfo = nullptr;
    std::string lv_id_Name = "Lv_";
    engine::GameObject* lvObj = nullptr;
    NoShowObstacles* obstaclesObj = nullptr;
    Obstacles* obstacles = nullptr;
    NoShowAIEnemy* noShowAIEnemy = nullptr;
    engine::GameObject* aiEnemy = nullptr;  // the enemy object; its controller is reached through the enemy seam
    OtherItem* otherItem = nullptr;
    ItemObs* itemObs = nullptr;
    engine::GameObject* itemObsTr = nullptr;
    bool testBool = false;
    int lv_Id = 1;
    int lv_Id_Id = 1;
    engine::GameObject* jumpPoint = nullptr;
    int allKillEnemyNum = 0;
    int killEnemyNum = 0;
    glm::quat quDown = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
    int killContinuity = 0;
    game::WaypointGraph* astarPath = nullptr;  // null: the world's graph
    engine::GameObject* endPoint = nullptr;
    engine::Prefab aiEndPoint;
    std::vector<engine::GameObject*> endPointList;
    int scenesId = 0;
    int allLv = 30;
    int killNum = 0;
    int totaldamage = 0;
    std::string lvName;
    int themeIndex = 0;
    int lv_idNum = 0;
    glm::vec3 jumpPointV{0.0f};
    int randomNum = 0;
    float des = 0.0f;
    int index2 = 3;
    int allTime = 0;
    int steps = 0;
    bool unLockScenes = false;
    int _lvid = 1;
    bool scenesMax = false;
    std::vector<int> aIEnemyIdList;
    bool isRevived = false;
    bool resultDlg = false;
    glm::vec3 endV3{0.0f, 6.0f, -5.0f};
    glm::vec3 endQu{47.0f, 0.0f, 0.0f};

    // Draws of JumpPointV before it settles for the farthest eligible point.
    static constexpr int kJumpDraws = 64;

    void Init();
    void OutTime();
    void AddKillEnemy();
    bool TestGameOver();
    glm::vec3 JumpPointV(const glm::vec3& _v3);
    void OutTime2();
    void LoadIngAnimBack1();
    void StartGame();
    void OutTime5();
    void OutTime4();
    void OutTime1();
    void OutTime3();
    void ChangeGameType();

    // The local number (1 … 60) of a global level number.
    static int LocalLevel(int lvId);
    // Whether theme `k` is complete in `data`.
    static bool ThemeComplete(const AppData& data, int k);

    Outcome outcome() const;
    // A failure result shown by a screen (the revive dialog's give-up, the pause dialog's quit).
    void MarkLost() { lost_ = true; }
    // The attempt failed because its level could not be built (no layout, no rows).
    bool buildFailed() const { return buildFailed_; }

private:
    engine::Routine OutTimeRoutine();
    engine::Routine OutTime2Routine();
    engine::Routine OutTime5Routine();
    engine::Routine OutTime4Routine();
    // Ends an attempt whose level data is missing as a failed run instead of leaving it hanging.
    void FailBuild(const std::string& why);
    void ShowResult(bool unlockScenes);
    EnemyPropConfig* EnemyTable() const;
    game::WaypointGraph& Graph();
    void BuildPieces();

    bool won_ = false;
    bool lost_ = false;
    bool buildFailed_ = false;
};
