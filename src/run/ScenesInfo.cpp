// SPDX-License-Identifier: MIT
#include "run/ScenesInfo.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "config/ConfigAssets.h"
#include "config/ConfigManager.h"
#include "config/DatasInfo.h"
#include "config/EnemyPropConfig.h"
#include "config/LevelInfoConfig.h"
#include "core/AppData.h"
#include "enemies/AIEnemy.h"
#include "enemies/EfItem.h"
#include "enemies/EfPool.h"
#include "enemies/EnemyPool.h"
#include "enemies/ItemObs.h"
#include "enemies/ItemObsNoShow.h"
#include "enemies/ItemObsPool.h"
#include "enemies/NoShowAIEnemy.h"
#include "enemies/NoShowObstacles.h"
#include "enemies/Obstacles.h"
#include "enemies/ObstaclesPool.h"
#include "enemies/OtherItem.h"
#include "platform/anim/Animation.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Random.h"
#include "run/GroundInfo.h"
#include "run/LevelLibrary.h"
#include "run/PathAgent.h"
#include "run/PlayerControl.h"
#include "run/RunCountDown.h"
#include "run/RunDlg.h"
#include "run/WaypointGraph.h"
#include "screens/TopLevelsDlg.h"
#include "services/SDKControl.h"
#include "ui/UIManager.h"

namespace {

// Carries an attempt at a level from layout to result. Init clears the counters and picks the
// layout and table rows; BuildPieces then fills the layout's places with pooled pieces, or
// FailBuild ends the attempt. AddKillEnemy counts towards the total BuildPieces set, and once that
// is reached TestGameOver starts the win chain OutTime5, OutTime4, OutTime1, OutTime3, which saves
// progress, plays the banner and may show a result. A death goes through OutTime2 instead. The
// steps hand state on in fields such as unLockScenes, themeIndex and lv_id_Name, so their order
// matters.
RunCountDown* TimeCounter() {
    RunDlg* hud = RunDlg::instance();
    return hud ? hud->runCountDown : nullptr;
}

void ShowDialog(const char* name, const nlohmann::json& param = nullptr) {
    if (UIManager* ui = UIManager::instance()) ui->ShowDlg(name, param);
}

// Hands an enemy its placeholder record and its table entry, then starts it. Every field of
// the entry is copied except the kind's type, which the template already has.
void StartEnemy(engine::GameObject& o, const AiEnemyItemInfo& info, const EnemyPropItem& item, int index) {
    AIEnemy* enemy = o.GetComponent<AIEnemy>();
    if (!enemy) return;
    enemy->aiEnemyItemInfo = info;
    const std::int32_t type = enemy->enemyPropItem.enemyType;
    enemy->enemyPropItem = item;
    enemy->enemyPropItem.enemyType = type;
    enemy->allHp = item.hp;
    // Both ends of the bar take the same whole number, so it starts full; the cast drops any
    // fraction of hp.
    enemy->enpcHealthBar.maxValue = enemy->enpcHealthBar.value = static_cast<int>(item.hp);
    // The index is the place's child position in the layout's enemy holder, so ids have gaps where
    // a child carries no marker.
    enemy->enemyId = index;
    enemy->Init(static_cast<int>(info.aiEnemyId));
}

}  // namespace

AppData& ScenesInfo::thisAppData() {
    if (!_thisAppData) _thisAppData = &AppData::instance();
    return *_thisAppData;
}

// Levels run in blocks of 60, and a remainder of 0 stands for the last of a block: 61 gives 1, 75
// gives 15, 120 gives 60.
int ScenesInfo::LocalLevel(int lvId) {
    const int r = lvId % 60;
    return r == 0 ? 60 : r;
}

// A theme outside either list counts as not complete, so callers may pass an index they have not
// checked.
bool ScenesInfo::ThemeComplete(const AppData& data, int k) {
    if (k < 0 || k >= static_cast<int>(data.scenesLevelOK.size()) || k >= static_cast<int>(data.scenesLevelAll.size()))
        return false;
    return data.scenesLevelOK[static_cast<size_t>(k)] >= data.scenesLevelAll[static_cast<size_t>(k)];
}

EnemyPropConfig* ScenesInfo::EnemyTable() const {
    return enemyData ? enemyData : &game::ConfigAssets::SharedLoaded().enemyPropConfig;
}

game::WaypointGraph& ScenesInfo::Graph() { return astarPath ? *astarPath : world().Service<game::WaypointGraph>(); }

ScenesInfo::Outcome ScenesInfo::outcome() const {
    // The win is tested first, so a MarkLost after a won attempt does not turn the report into a
    // loss.
    if (won_) return Outcome::won;
    if (lost_) return Outcome::lost;
    return Outcome::playing;
}

void ScenesInfo::OutTime() { StartCoroutine(OutTimeRoutine()); }

engine::Routine ScenesInfo::OutTimeRoutine() {
    co_await engine::WaitForSeconds{0.05f};
    Init();
}

void ScenesInfo::Init() {
    allTime = steps = 0;
    isRevived = false;
    scenesMax = false;
    allKillEnemyNum = killEnemyNum = 0;
    lvObj = nullptr;
    enemyPropInfo = nullptr;
    won_ = lost_ = buildFailed_ = false;
    PlayerControl* hero = PlayerControl::instance();
    if (hero && hero->aiPath) hero->aiPath->SetEnabled(true);

    AppData& data = thisAppData();
    // Layouts are named by the local number, the same in each theme: level 61 looks for "Lv_1"
    // under its own theme.
    _lvid = LocalLevel(data.lv_Id);
    lv_id_Name = "Lv_" + std::to_string(_lvid);
    if (!levelsInfo) {
        engine::LogError("没有关卡数据..");
        return;
    }

    const LevelInfoConfig& levels = ConfigManager::instance() && ConfigManager::instance()->levelInfoConfig
                                        ? *ConfigManager::instance()->levelInfoConfig
                                        : game::ConfigAssets::SharedLoaded().levelInfoConfig;
    engine::Transform& root = levelsInfo->transform();
    std::string limitKey;
    if (data.teaching < 4) {
        lv_id_Name = "Lv_Test1";
        // Stage 2 takes the second child of the tutorial root and the limit row "Lv_Test2". The
        // clamp makes a stage of 0 or less play as 1. lv_id_Name stays "Lv_Test1" for all three
        // stages, and it is also their enemy key below.
        const int stage = std::clamp(data.teaching, 1, 3);
        engine::Transform* tutorial = root.childCount() > 0 ? root.GetChild(0) : nullptr;
        if (tutorial && tutorial->childCount() >= stage) lvObj = &tutorial->GetChild(stage - 1)->gameObject();
        limitKey = "Lv_Test" + std::to_string(stage);
    } else {
        // The root's first child holds the tutorial layouts, so theme 0 is child 1. A scene
        // without a child leaves theme null, and the missing layout is reported further down.
        engine::Transform* theme =
            root.childCount() > scenesId + 1 && scenesId >= 0 ? root.GetChild(scenesId + 1) : nullptr;
        // A finished theme plays its last layout whatever level was asked for. scenesMax makes the
        // enemy key follow the layout, while the limit row still goes by lv_Id.
        if (ThemeComplete(data, scenesId)) {
            scenesMax = true;
            lv_id_Name = "Lv_60";
        }
        if (theme)
            for (int i = 0; i < theme->childCount() && !lvObj; ++i)
                if (theme->GetChild(i)->gameObject().name() == lv_id_Name) lvObj = &theme->GetChild(i)->gameObject();
        limitKey = std::to_string(data.lv_Id);
    }
    // A missing row leaves both limits at 0 here; the checks below turn it into a failed build.
    if (const LevelInfo* row = levels.GetInfo(limitKey)) {
        allTime = row->allTime;
        steps = row->steps;
    }

    // With scenesMax the key is the theme's last global level: theme 1 gives 1 * 60 + 60, so
    // "120".
    std::string enemyKey =
        data.teaching < 4 ? lv_id_Name : (scenesMax ? std::to_string(scenesId * 60 + 60) : std::to_string(data.lv_Id));
    enemyPropInfo = EnemyTable()->GetInfo(enemyKey);
    if (enemyPropInfo)
        if (GroundInfo* ground = GroundInfo::instance()) ground->Init(scenesId);

    // The checks run in order of need: a layout has to be found before it can be built, and built
    // before its children are counted.
    if (!lvObj) {
        FailBuild("no layout " + lv_id_Name + " for level " + std::to_string(data.lv_Id));
    } else if (!game::LevelLibrary::EnsureBuilt(*lvObj)) {
        FailBuild("the layout " + lv_id_Name + " of level " + std::to_string(data.lv_Id) + " cannot be read");
    } else if (!levels.GetInfo(limitKey)) {
        FailBuild("no limit row " + limitKey + " in the level table");
    } else {
        engine::Transform& lv = lvObj->transform();
        // An enemy row is required only when the second child has places in it, so a layout
        // without targets still builds.
        const bool hasTargets = lv.childCount() > 1 && lv.GetChild(1)->childCount() > 0;
        if (hasTargets && !enemyPropInfo)
            FailBuild("no enemy row " + enemyKey + " for " + lv_id_Name);
        else
            BuildPieces();
    }

    // Reached after a failed build as well, so the ground is put in the same state on either path.
    if (GroundInfo* ground = GroundInfo::instance()) {
        ground->OpenDoor(true);
        ground->ShowHideGlowLines(false);
    }
}

// The layout's children are read by position: 0 holds obstacles, 1 enemies and chests, 2 the jump
// points, 3 the items. A layout with fewer children skips the later parts, and a place without the
// expected marker component is passed over. The markers stay in the layout; the pools supply the
// pieces that go with them.
void ScenesInfo::BuildPieces() {
    engine::Transform& lv = lvObj->transform();
    aIEnemyIdList = {};

    if (lv.childCount() > 0) {
        engine::Transform& holder = *lv.GetChild(0);
        for (int i = 0; i < holder.childCount(); ++i) {
            engine::Transform& place = *holder.GetChild(i);
            auto* marker = place.gameObject().GetComponent<NoShowObstacles>();
            if (!marker) continue;
            obstaclesObj = marker;
            ObstaclesPool* pool = ObstaclesPool::instance();
            engine::GameObject* o =
                pool ? pool->CreateItem(static_cast<int>(marker->obstaclesInfo.obstaclesId), &place, nullptr) : nullptr;
            if (!o) continue;
            o->transform().SetLocalScale(place.localScale());
            obstacles = o->GetComponent<Obstacles>();
            // The piece points at the marker's record instead of copying it, so the layout has to
            // outlive the piece's use of it.
            if (obstacles) obstacles->obstaclesInfo = &marker->obstaclesInfo;
        }
    }

    if (lv.childCount() > 1) {
        engine::Transform& holder = *lv.GetChild(1);
        for (int i = 0; i < holder.childCount(); ++i) {
            engine::Transform& place = *holder.GetChild(i);
            auto* marker = place.gameObject().GetComponent<NoShowAIEnemy>();
            if (!marker) continue;
            noShowAIEnemy = marker;
            const Enums::AiEnemyId kind = marker->aiEnemyItemInfo.aiEnemyId;
            aIEnemyIdList.push_back(static_cast<int>(kind));
            EnemyPool* pool = EnemyPool::instance();
            engine::GameObject* o = pool ? pool->CreateItem(static_cast<int>(kind), &place, nullptr) : nullptr;
            // A chest opens the skill choice and reports no kill, so it is not a target.
            if (kind != Enums::AiEnemyId::XiangZi) allKillEnemyNum += 1;
            if (!o) continue;
            const auto& items = enemyPropInfo ? enemyPropInfo->nemyPropItemList : std::vector<EnemyPropItem>{};
            // The marker's moveBool chooses the path. Moving kinds go through StartEnemy with the
            // whole table entry; the others need an OtherItem component and take only the reward
            // from it. On both paths a piece is started only if the enemy row has an entry for its
            // kind.
            if (marker->moveBool) {
                aiEnemy = o;
                for (const EnemyPropItem& item : items)
                    if (item.enemyID == static_cast<int>(kind)) StartEnemy(*o, marker->aiEnemyItemInfo, item, i);
            } else if ((otherItem = o->GetComponent<OtherItem>())) {
                otherItem->aiEnemyItemInfo = marker->aiEnemyItemInfo;
                for (const EnemyPropItem& item : items) {
                    if (item.enemyID != static_cast<int>(kind)) continue;
                    otherItem->enemyId = i;
                    otherItem->enemyPropItem.reward = item.reward;
                    otherItem->Init(static_cast<int>(kind));
                }
            }
        }
    }

    if (lv.childCount() > 2) {
        jumpPoint = &lv.GetChild(2)->gameObject();
        // The end points join the container before the scan that is given it. JumpPointV later
        // leaves the container's last five children out of its choice.
        for (engine::GameObject* p : endPointList)
            if (p) p->transform().SetParent(&jumpPoint->transform(), true);
        // The walls round the board stand in the gate's way; only the pieces block the graph.
        const int mask = DatasInfo::Current().layerMask & ~(1 << GroundInfo::kBoundaryLayer);
        Graph().Scan(&jumpPoint->transform(), mask);
    } else {
        jumpPoint = nullptr;
    }

    // A time limit wins over a step limit: allTime 45 is a timed level whatever steps says, and
    // allTime 0 is played by steps.
    gameType = allTime < 1 ? Enums::GameType::steps : Enums::GameType::time;

    // The ready dialog needs an active run HUD, so a board built while that is hidden does not
    // open it, and neither do tutorial stages 1 to 3.
    if (RunDlg* hud = RunDlg::instance(); hud && hud->gameObject().activeInHierarchy() && thisAppData().teaching > 3)
        ShowDialog("ReadyDlg");

    if (lv.childCount() > 3) {
        engine::Transform& holder = *lv.GetChild(3);
        for (int i = 0; i < holder.childCount(); ++i) {
            engine::Transform& place = *holder.GetChild(i);
            auto* marker = place.gameObject().GetComponent<ItemObsNoShow>();
            if (!marker) continue;
            itemObsTr = &place.gameObject();
            ItemObsPool* pool = ItemObsPool::instance();
            engine::GameObject* o =
                pool ? pool->CreateItem(static_cast<int>(marker->itemObsType), &place, nullptr) : nullptr;
            // The assignment inside the test keeps the component for the lines below; a piece
            // without one is left as the pool gave it.
            if (!o || !(itemObs = o->GetComponent<ItemObs>())) continue;
            itemObs->itemObsType = marker->itemObsType;
            itemObs->itemObs0 = marker->itemObs0;
            itemObs->itemObs1 = marker->itemObs1;
            itemObs->itemObs2 = marker->itemObs2;
            itemObs->Init();
        }
    }
}

void ScenesInfo::FailBuild(const std::string& why) {
    engine::LogError("没有关卡数据.. " + why);
    // Going home rebuilds the board of the next level behind the home screen; one that
    // cannot be built fails when it is started, not as a result over the home screen.
    if (const UIManager* ui = UIManager::instance();
        ui && ui->showLayer && ui->showLayer->ClassName() == "MainLayer" && !ui->IsShowDlg())
        return;
    // Set before the result opens, so outcome() already says lost when the dialog appears.
    lost_ = buildFailed_ = true;
    if (PlayerControl* hero = PlayerControl::instance()) hero->gameStart = false;
    ShowResult(false);
}

void ScenesInfo::ShowResult(bool unlockScenes) {
    ShowDialog("ResultDlg", nlohmann::json{{"unlockScenes", unlockScenes}});
}

void ScenesInfo::AddKillEnemy() {
    // Two counts with different lives: killNum is zeroed by OutTime3 and by a new start, while
    // killEnemyNum is zeroed by Init and is the one that decides the win.
    killNum += 1;
    if (RunDlg* hud = RunDlg::instance()) hud->StartCombo();
    if (SoundManager* s = SoundManager::instance()) s->Play(Enums::SoundId::Enemy_dead);
    killEnemyNum += 1;
    killContinuity += 1;
    if (killEnemyNum >= allKillEnemyNum) {
        if (DatasInfo* d = DatasInfo::instance()) d->skillChoose = false;
        // The clock stops with the last kill, so the time limit does not go on running during the
        // win sequence.
        if (RunCountDown* c = TimeCounter()) c->goTimeBool = false;
        // The last kill decides the run, whatever struck it (a slide, a broken prop, a
        // bomber's own blast) and wherever the hero stands: a hero at rest has no slide end
        // left to ask.
        if (PlayerControl* hero = PlayerControl::instance()) {
            hero->gameOver = true;
            hero->TestGameOver();
        }
    }
}

bool ScenesInfo::TestGameOver() {
    // With 4 of 5 targets down nothing happens. A true result is more than an answer: the finish
    // has been reported, the attempt marked won and the win sequence started. A level with no
    // targets passes at the first call.
    if (killEnemyNum < allKillEnemyNum) return false;
    if (SDKControl* sdk = SDKControl::sInstance()) sdk->DoStatisticsLevel(1, SDKs::LevelStatus::Finish);
    won_ = true;
    OutTime5();
    return true;
}

// Picks a point more than 4 units from _v3, at random while the draws allow it, and records the
// choice in randomNum, des and jumpPointV. When there is no container or no point qualifies, the
// previous jumpPointV is returned unchanged, which is the origin before the first successful
// choice.
glm::vec3 ScenesInfo::JumpPointV(const glm::vec3& _v3) {
    if (!jumpPoint) return jumpPointV;
    engine::Transform& points = jumpPoint->transform();
    // The last five children are not eligible: twelve children leave seven, indexes 0 to 6, and
    // five or fewer leave none.
    const int eligible = points.childCount() - 5;
    if (eligible <= 0) return jumpPointV;
    for (int draw = 0; draw < kJumpDraws; ++draw) {
        const int i = engine::Random::Range(0, eligible);
        const glm::vec3 p = points.GetChild(i)->position();
        des = glm::length(p - _v3);
        if (des > 4.0f) {
            randomNum = i;
            jumpPointV = p;
            return jumpPointV;
        }
    }
    // Unlucky draws or a crowded container: the farthest point that is far enough, if any.
    int best = -1;
    // Starting at 4 holds the fallback to the same limit as the draws. Distances of 3, 5 and 9
    // choose the 9; distances of 3 and 4 choose nothing.
    float bestDes = 4.0f;
    for (int i = 0; i < eligible; ++i) {
        const float d = glm::length(points.GetChild(i)->position() - _v3);
        if (d > bestDes) best = i, bestDes = d;
    }
    if (best < 0) return jumpPointV;
    randomNum = best;
    des = bestDes;
    jumpPointV = points.GetChild(best)->position();
    return jumpPointV;
}

void ScenesInfo::OutTime2() { StartCoroutine(OutTime2Routine()); }

engine::Routine ScenesInfo::OutTime2Routine() {
    co_await engine::WaitForSeconds{2.0f};
    AppData& data = thisAppData();
    PlayerControl* hero = PlayerControl::instance();
    // Past the tutorial, isRevived decides: when it is set the attempt is lost and the result
    // shows, otherwise the revive dialog is offered. lost_ stays unset in that second case,
    // because a player who gives up there is recorded through MarkLost.
    if (data.teaching > 3) {
        if (isRevived) {
            lost_ = true;
            ShowResult(false);
        } else {
            ShowDialog("ReviveDlg");
        }
        if (hero) hero->gameStart = false;
        co_return;
    }
    // The tutorial revives at once and free of charge, as often as the hero falls.
    if (hero) {
        hero->BeReborn();
        if (hero->uiPlayerCamera) hero->uiPlayerCamera->SetActive(false);
        hero->gameStart = true;
    }
    if (EnemyPool* pool = EnemyPool::instance()) pool->aiMoveBool = true;
    if (RunDlg* hud = RunDlg::instance()) hud->preventBtnBool = false;
    // Of the tutorial stages only the third restarts its counter after a fall.
    if (data.teaching == 3)
        if (RunCountDown* c = TimeCounter()) c->Init(true);
}

void ScenesInfo::OutTime5() { StartCoroutine(OutTime5Routine()); }

engine::Routine ScenesInfo::OutTime5Routine() {
    co_await engine::WaitForSeconds{0.0f};
    PlayerControl* hero = PlayerControl::instance();
    // The check comes after the wait, so a hero who is dead by the time the coroutine resumes does
    // not get the banner or the saved progress.
    if (hero && hero->dieBool) co_return;
    OutTime4();
    if (GroundInfo* ground = GroundInfo::instance()) ground->OpenDoor(false);
}

void ScenesInfo::OutTime4() { StartCoroutine(OutTime4Routine()); }

engine::Routine ScenesInfo::OutTime4Routine() {
    unLockScenes = false;
    co_await engine::WaitForSeconds{0.2f};
    AppData& data = thisAppData();
    // The saved progress of the theme being played, or null when themeIndex is outside the list;
    // each use below tests for null.
    auto ok = [&]() -> int* {
        if (themeIndex < 0 || themeIndex >= static_cast<int>(data.scenesLevelOK.size())) return nullptr;
        return &data.scenesLevelOK[static_cast<size_t>(themeIndex)];
    };
    if (data.teachingBool) {
        _lvid = LocalLevel(data.lv_Id);
        // Progress only rises: winning level 75 is local level 15, which replaces a saved 14 but
        // leaves a saved 20 alone.
        if (int* k = ok(); k && *k < _lvid) *k = _lvid;
    }
    // The name is compared, not the number, so a win on the last layout also counts when a
    // finished theme put it in place of another level.
    if (lv_id_Name == "Lv_60")
        if (int* k = ok()) *k = 60;
    ShowDialog("TopLevelsDlg");
    if (TopLevelsDlg* banner = TopLevelsDlg::instance()) {
        banner->Alpha(1.0f, 0.001f, true);
        banner->PlayIn([] {
            if (TopLevelsDlg* b = TopLevelsDlg::instance()) b->Alpha(0.0f, 0.8f, false);
        });
    }
    // The waits add up: 0.2 s before this point, 0.6 s to OutTime1 and 1.65 s more to OutTime3,
    // about 2.45 s from the start of this routine.
    Invoke("OutTime1", 0.6f, [this] { OutTime1(); });
    if (PlayerControl* hero = PlayerControl::instance()) hero->gameStart = false;
    // A win at tutorial stage 3 makes this 4, the value LoadIngAnimBack1 looks for to close the
    // tutorial.
    data.teaching += 1;
    resultDlg = true;
    // Tested after the progress above is written, so the win that completes the theme is noticed
    // at once: a saved 59 of 60 has just become 60.
    if (int* k = ok(); k && themeIndex < static_cast<int>(data.scenesLevelAll.size()) &&
                       *k >= data.scenesLevelAll[static_cast<size_t>(themeIndex)]) {
        if (PlayerControl* hero = PlayerControl::instance()) hero->gameResult = true;
        unLockScenes = true;
    }
    if (data.lv_Id > 3 && !data.haveInterBool) data.haveInterBool = true;
}

void ScenesInfo::OutTime1() {
    if (TopLevelsDlg* banner = TopLevelsDlg::instance()) banner->Init(false);
    Invoke("OutTime3", 1.65f, [this] { OutTime3(); });
}

void ScenesInfo::OutTime3() {
    killNum = 0;
    PlayerControl* hero = PlayerControl::instance();
    if (hero && hero->bloodLossParent)
        if (EfPool* pool = EfPool::instance()) {
            // The numbers are gathered before the first is handed back, so the search does not run
            // over children that are being returned. Those the pool does not hold are skipped.
            std::vector<EfItem*> numbers;
            hero->bloodLossParent->GetComponentsInChildren(numbers, true);
            for (EfItem* item : numbers) {
                if (!pool->Holds(item)) continue;
                pool->Remove(item);
                item->restore();
            }
        }
    _lvid = LocalLevel(thisAppData().lv_Id);
    // Completing a theme shows its result here; in other cases the decision is left to
    // LoadIngAnimBack1.
    if (unLockScenes)
        ShowResult(true);
    else if (UIManager* ui = UIManager::instance())
        ui->firstBool = false;
    if (RunDlg* hud = RunDlg::instance(); hud && hud->bossTipAnim) hud->bossTipAnim->gameObject().SetActive(false);
}

void ScenesInfo::LoadIngAnimBack1() {
    // OutTime3 shows the result for a completed theme, so going on would open a second one or
    // start another level.
    if (unLockScenes) return;
    AppData& data = thisAppData();
    PlayerControl* hero = PlayerControl::instance();
    // The first branch is the win that ends the tutorial: it marks the tutorial done and shows a
    // result. Later wins take the second branch, and earlier tutorial stages run straight on into
    // the next one through StartGame.
    if (data.teaching == 4 && !data.teachingBool) {
        if (hero) hero->gameResult = true;
        data.teachingBool = true;
        ShowResult(false);
    } else if (data.teachingBool) {
        if (hero) hero->gameResult = true;
        ShowResult(false);
    } else {
        StartGame();
    }
}

// Repeats most of the reset steps of RunStarter::StartRun, without the music, the hiding of the
// home layer or the skillChoose reset. A change to the shared steps belongs in both.
void ScenesInfo::StartGame() {
    killNum = totaldamage = 0;
    ShowDialog("TopLevelsDlg");
    if (TopLevelsDlg* banner = TopLevelsDlg::instance()) banner->Init(true);
    ShowDialog("RunDlg");
    RunDlg* hud = RunDlg::instance();
    if (hud) hud->RefreshNowLv();
    if (UIManager* ui = UIManager::instance()) ui->firstBool = false;
    PlayerControl* hero = PlayerControl::instance();
    if (hero) hero->Init(false);
    if (hud) hud->Init();
    if (hero) {
        hero->otherHp = hero->otherHpMax = 0.0f;
        hero->DAMAGE_REDUCESlider.SetShown(false);
    }
    if (hud) hud->lvMoneyNum = 0;
    auto begin = [] {
        if (PlayerControl* h = PlayerControl::instance(); h && h->uiPlayerCamera) h->uiPlayerCamera->SetActive(false);
        if (RunDlg* d = RunDlg::instance()) d->StartGame();
    };
    // Without a hero there is no camera move to pass the start to, so the dialog is started
    // directly.
    if (hero) {
        hero->mCameraMove(begin);
        hero->Recovery();
    } else {
        begin();
    }
}

// The same rule BuildPieces applies, for use when allTime changes after the build; for whole
// numbers "<= 0" and "< 1" agree.
void ScenesInfo::ChangeGameType() { gameType = allTime <= 0 ? Enums::GameType::steps : Enums::GameType::time; }
