// SPDX-License-Identifier: MIT
#include "app/CareerBot.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numeric>

#include "config/ConfigManager.h"
#include "config/DatasInfo.h"
#include "config/SkinConfig.h"
#include "config/WeaponConfig.h"
#include "core/AppData.h"
#include "core/GameReport.h"
#include "core/LocalTime.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/prefs/Settings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "run/ScenesInfo.h"
#include "screens/MainLayer.h"
#include "screens/OffLineDlg.h"
#include "screens/ResultDlg.h"
#include "screens/RewardDlg.h"
#include "screens/SignInDlg.h"
#include "screens/TipDlg.h"
#include "ui/UIManager.h"

namespace game {

namespace {

// Frames a rewarded video of the desktop stand-in takes, with the dialog's clips around it.
constexpr int kVideoFrames = 150;
// Frames an item's unlock clip takes before it is owned and equipped.
constexpr int kUnlockFrames = 90;
// Frames after the last result before a headless career run quits.
constexpr int kQuitFrames = 60;
// Frames of game time without a result after which the career gives up.
constexpr int kStallFrames = 60 * 60 * 10;

// Finds the first dialog of type T in the list order of the UI manager. A hidden dialog or an
// empty reference does not count, and without a UI manager the answer is null, so callers can
// treat null as "not on screen".
template <class T>
T* Shown() {
    UIManager* ui = UIManager::instance();
    if (!ui) return nullptr;
    for (const auto& ref : ui->showDlgs)
        if (auto* d = dynamic_cast<T*>(ref.Get()); d && d->gameObject().activeInHierarchy()) return d;
    return nullptr;
}

// A dialog other than a tip is up (a tip lets touches through and leaves by itself).
bool DialogUp() {
    UIManager* ui = UIManager::instance();
    if (!ui) return false;
    for (const auto& ref : ui->showDlgs)
        if (ref && ref->gameObject().activeInHierarchy() && !dynamic_cast<TipDlg*>(ref.Get())) return true;
    return false;
}

// Flattens both config tables into plain items for the policy: power is hp for a hero and atk for
// a weapon. If a table is missing its list stays empty, and the policy then weighs only the
// upgrades.
CareerPolicy::Shop ReadShop(const MainLayer& home) {
    CareerPolicy::Shop shop;
    if (const ConfigManager* cm = ConfigManager::instance()) {
        if (cm->SkinConfig)
            for (const SkinInInfo& h : cm->SkinConfig->infos) shop.heroes.push_back({h.id, h.type, h.price, h.hp});
        if (cm->weaponConfig)
            for (const WeaponInInfo& w : cm->weaponConfig->infos)
                shop.weapons.push_back({w.id, w.type, w.price, w.atk});
    }
    // The costs as the upgrade panel shows them.
    shop.atkCost = home.upInfo.upAtkMoney;
    shop.hpCost = home.upInfo.upHpMoney;
    shop.offLineCost = home.upInfo.upOffLineMoney;
    return shop;
}

// Tells whether a finished tap sequence had its effect. Buying is held to the same test as
// equipping: the item must be in use, not just owned. Upgrades are compared with the snapshot
// taken before the first tap. The snapshot type is a template parameter because CareerBot::Loadout
// is private and cannot be named here.
template <class Before>
bool StepDone(const CareerPolicy::Step& step, const Before& before, const AppData& now) {
    switch (step.kind) {
        case CareerPolicy::Kind::equipHero:
        case CareerPolicy::Kind::buyHero: return now.nowPlayerId == step.id;
        case CareerPolicy::Kind::equipWeapon:
        case CareerPolicy::Kind::buyWeapon: return now.weaponId == step.id;
        case CareerPolicy::Kind::atk: return now.atkLv > before.atkLv;
        case CareerPolicy::Kind::hp: return now.hpLv > before.hpLv;
        case CareerPolicy::Kind::offLine: return now.offLineLv > before.offLineLv;
        default: return true;
    }
}

}  // namespace

void CareerBot::Start() {
    const auto& settings = engine::Settings::Get();
    // The member values serve as defaults, and the clamps keep the later tests meaningful: at
    // least one attempt, a last level from 0 to 240, and no negative day length. A levelsPerDay of
    // 0 means the bot never leaves for a day.
    maxAttempts = std::max(1, settings.GetInt("career.maxAttempts", maxAttempts));
    lastLevel = std::clamp(settings.GetInt("career.lastLevel", lastLevel), 0, 240);
    levelsPerDay = std::max(0, settings.GetInt("career.levelsPerDay", levelsPerDay));
    // The clock the game reads runs on from now, moved on by every day the bot spends away.
    const LocalTime::DateTime base = LocalTime::Now();
    // Elapsed time comes from the steady clock, so a change of the system time during the run does
    // not shift the game's clock. The offset is read anew on every call: after two days away and
    // five real minutes the game sees base plus 48 hours and 5 minutes.
    const auto realStart = std::chrono::steady_clock::now();
    LocalTime::SetSource([this, base, realStart] {
        return base + std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::steady_clock::now() -
                                                                                      realStart + clockOffset_);
    });
    reportHandle_ = GameReport::Register("career", [this] { return Report(); });
}

// Both the clock source and the report callback capture this object, so they have to be withdrawn
// before it is gone.
void CareerBot::OnDestroy() {
    LocalTime::SetSource(nullptr);
    if (reportHandle_ >= 0) GameReport::Unregister(reportHandle_);
    reportHandle_ = -1;
}

bool CareerBot::Tap(const std::string& name) {
    const bool ok = world().Service<engine::InputSystem>().Tap(name);
    engine::LogDebug("career: tap " + name + (ok ? "" : " (not there)"));
    // The pause is set even when the button was not found, so a retry is spaced out as well. A
    // caller that needs a different pause must set wait_ after this call, or its value is
    // overwritten here.
    wait_ = stepFrames;
    return ok;
}

CareerBot::Loadout CareerBot::Snapshot() {
    const AppData& d = AppData::instance();
    // The values are matched to the fields of Loadout by position, so the order here must follow
    // the struct; tailId lands in effect.
    return {d.atkLv, d.hpLv, d.offLineLv, d.nowPlayerId, d.weaponId, d.tailId, d.moneyNum};
}

void CareerBot::Update() {
    if (finished_) {
        // Testing for equality makes the quit request go out once, while the counter keeps rising.
        if (++quitFrames_ == kQuitFrames && engine::Settings::Get().GetBool("bot.quitWhenDone")) world().Quit();
        return;
    }
    // A run ends within its limit and a revive; this long without a result, the game has
    // stopped answering the bot's taps.
    if (++framesSinceResult_ > kStallFrames) {
        // The limit of 36000 frames divided by 3600 gives 10 minutes at 60 frames a second. The
        // count also runs during waits, because it is raised before the wait check, and only
        // OnResult sets it back to zero.
        Finish("no result for " + std::to_string(kStallFrames / 3600) + " minutes of game time");
        return;
    }
    if (wait_ > 0) {
        --wait_;
        return;
    }
    // From here at most one branch acts per frame. Their order is the priority: reveal, result,
    // offline income, sign-in, and the home screen only when none of them is up.
    if (!world().Service<engine::InputSystem>().idle()) return;
    // A prize just collected is revealed over the result; it closes once its button shows.
    if (RewardDlg* reveal = Shown<RewardDlg>()) {
        if (reveal->closeBtn && reveal->closeBtn->activeInHierarchy()) Tap("CloseBtn");
        return;
    }
    if (ResultDlg* result = Shown<ResultDlg>()) {
        OnResult(*result);
        return;
    }
    if (OffLineDlg* offline = Shown<OffLineDlg>()) {
        engine::LogInfo("career: collects the offline income");
        Tap("GetBtn");
        wait_ = 90;  // the dialog closes a second after the collect
        (void)offline;
        return;
    }
    if (SignInDlg* signIn = Shown<SignInDlg>()) {
        // A visible claim button means today's prize is still open; otherwise the dialog is just
        // closed. After a claim, a dialog that stays up without that button is closed on a later
        // pass.
        const bool open = signIn->getBtn && signIn->getBtn->activeInHierarchy();
        if (open) engine::LogInfo("career: claims sign-in day " + std::to_string(AppData::instance().yesDay + 1));
        Tap(open ? "GetBtn" : "ClostBtn");
        // A claim waits 150 frames, a plain close 40 at the default stepFrames.
        wait_ = open ? kUnlockFrames + 60 : stepFrames * 2;
        return;
    }
    MainLayer* home = MainLayer::instance();
    // Tips do not hold the bot up, but another dialog does, even one it has no branch for.
    if (home && home->gameObject().activeInHierarchy() && !DialogUp()) OnHome();
}

void CareerBot::OnResult(ResultDlg& result) {
    AppData& data = AppData::instance();
    framesSinceResult_ = 0;
    // This method is called again and again while one result is up. The first call books the
    // outcome, later ones claim the reward and close the screen. OnHome clears resultSeen_, so
    // each result is booked once.
    if (!resultSeen_) {
        resultSeen_ = true;
        rewardClaimed_ = false;
        const bool won = result.showId == 0;
        // Level 0 is reported as one try, since attempts_ is raised only by StartLevel and the
        // tutorial is not started there.
        const int tries = level_ > 0 ? attempts_[level_] : 1;
        if (won) {
            // The tutorial is left out of levelsWon_ but does count towards the day. With
            // levelsPerDay at 10, winning it and nine levels ends the first day.
            if (level_ > 0) ++levelsWon_;
            ++winsSinceDay_;
            // This is the loadout on first reaching the level, not the one that won it. For the
            // tutorial the lookup creates an entry of zeros, which ParTable skips.
            const Loadout& at = reached_[level_];
            nlohmann::ordered_json row;
            row["lv"] = level_;
            row["attempts"] = tries;
            // StartLevel resets moneyAtStart_ on every attempt, so this is the gain since the
            // winning attempt began, without what earlier losses brought in.
            row["earned"] = std::lround(data.moneyNum - moneyAtStart_);
            row["money"] = std::lround(data.moneyNum);
            row["atkLv"] = at.atkLv;
            row["hpLv"] = at.hpLv;
            row["offLineLv"] = at.offLineLv;
            row["hero"] = at.hero;
            row["weapon"] = at.weapon;
            timeline_.push_back(row);
            engine::LogInfo("career: won " +
                            (level_ > 0 ? "level " + std::to_string(level_) : std::string("the tutorial")) + " in " +
                            std::to_string(tries) + " attempt(s), money " + std::to_string(std::lround(data.moneyNum)));
            // The last level: its result is closed like any other, and the career ends at home.
            if (level_ >= lastLevel) done_ = true;
        } else {
            engine::LogInfo("career: lost level " + std::to_string(level_) + ", attempt " + std::to_string(tries));
            const ScenesInfo* scenes = ScenesInfo::instance();
            // A level that failed to build ends the career at once instead of using up the
            // remaining attempts.
            if (scenes && scenes->buildFailed()) {
                Finish("the level could not be built (no layout)");
                return;
            }
            // With a limit of 12 the twelfth loss stops the career, while a win on the twelfth
            // attempt carries on.
            if (tries >= maxAttempts) {
                Finish("failed " + std::to_string(tries) + " attempts");
                return;
            }
        }
        wait_ = 60;
        return;
    }
    // A full reward bar: collect its item for the video, as the screen offers.
    if (!rewardClaimed_ && result.getBtn && result.getBtn->activeInHierarchy()) {
        // Set before the tap, so the reward is tried once per result even if the button stays
        // visible or the tap misses.
        rewardClaimed_ = true;
        engine::LogInfo("career: collects the reward bar's item");
        Tap("GetBtn");
        wait_ = kVideoFrames;
        return;
    }
    // Repeated every 60 frames for as long as the result stays up.
    Tap("ClostBtn");
    wait_ = 60;
}

void CareerBot::OnHome() {
    AppData& data = AppData::instance();
    resultSeen_ = false;
    MainLayer* home = MainLayer::instance();
    if (home->unLockSceneIng) return;  // a scene's unlock plays; its card sets the next level
    if (done_) {
        Finish("");
        return;
    }
    if (levelsPerDay > 0 && winsSinceDay_ >= levelsPerDay) {
        SimulateDay();
        return;
    }
    if (signInDue_) {
        // Cleared before the calendar is looked at, so it is opened at most once for each day,
        // claimed or not.
        signInDue_ = false;
        const auto day = static_cast<size_t>(data.yesDay);
        // A negative yesDay becomes a huge size_t in the cast and fails this bound test too.
        if (day < data.dayHaveOk.size() && !data.dayHaveOk[day]) {
            Tap("SignInBtn");
            wait_ = 60;
            return;
        }
    }
    // A level starts only once shopping has nothing left to tap, so one visit can hold several
    // purchases.
    if (Shop()) return;
    StartLevel();
}

bool CareerBot::Shop() {
    AppData& data = AppData::instance();
    // Shopping is spread over many frames: queued taps go out one per call, then the pending step
    // is verified, then the policy picks the next one.
    if (!taps_.empty()) {
        const std::string name = taps_.front();
        taps_.pop_front();
        Tap(name);
        // After the last tap the unlock clip gets time to finish, or the check below would look
        // before the item is equipped.
        if (taps_.empty()) wait_ = kUnlockFrames;
        return true;
    }
    if (pending_.kind != CareerPolicy::Kind::none) {
        // The step's taps are done: did it take?
        const CareerPolicy::Step step = pending_;
        pending_ = {};
        if (StepDone(step, before_, data)) {
            shopTries_ = 0;
            // Equip steps cost nothing and are kept out of the purchase list.
            if (step.cost > 0) {
                nlohmann::ordered_json row;
                row["lv"] = data.lv_Id;
                row["item"] = CareerPolicy::Name(step.kind);
                if (step.id >= 0) row["id"] = step.id;
                row["cost"] = step.cost;
                row["money"] = std::lround(data.moneyNum);
                purchases_.push_back(row);
                engine::LogInfo(std::string("career: bought ") + CareerPolicy::Name(step.kind) +
                                (step.id >= 0 ? " " + std::to_string(step.id) : "") + " for " +
                                std::to_string(step.cost));
            }
        } else if (++shopTries_ >= 3) {
            // Three failures in a row end the shopping of this visit; a success or StartLevel sets
            // the count back. After the first or second failure the code goes on and asks the
            // policy again.
            engine::LogWarning(std::string("career: ") + CareerPolicy::Name(step.kind) +
                               " did not take; shopping stops here");
            return false;
        }
    }
    if (shopTries_ >= 3) return false;
    const CareerPolicy::Step step = CareerPolicy::Next(data, ReadShop(*MainLayer::instance()));
    // An unaffordable step means saving up, so the bot goes on to play for the money.
    if (step.kind == CareerPolicy::Kind::none || !step.affordable) return false;
    const std::string id = std::to_string(step.id);
    switch (step.kind) {
        // The button names are built from the id: hero 3 is reached through HeroBtn and then
        // HeroItem3, and a purchase adds BuyBtn.
        case CareerPolicy::Kind::equipHero: taps_ = {"HeroBtn", "HeroItem" + id}; break;
        case CareerPolicy::Kind::equipWeapon: taps_ = {"WeaponBtn", "WeaponItem" + id}; break;
        case CareerPolicy::Kind::buyHero: taps_ = {"HeroBtn", "HeroItem" + id, "BuyBtn"}; break;
        case CareerPolicy::Kind::buyWeapon: taps_ = {"WeaponBtn", "WeaponItem" + id, "BuyBtn"}; break;
        case CareerPolicy::Kind::atk: taps_ = {"AddAtkBtn"}; break;
        case CareerPolicy::Kind::hp: taps_ = {"AddHPBtn"}; break;
        case CareerPolicy::Kind::offLine: taps_ = {"AddOffLineBtn"}; break;
        default: return false;
    }
    // Taken before the first tap, as StepDone needs the levels from before the upgrade.
    before_ = Snapshot();
    pending_ = step;
    // The queue is filled now, so this inner call sends the first tap and returns true without
    // going deeper.
    return Shop();
}

void CareerBot::StartLevel() {
    AppData& data = AppData::instance();
    shopTries_ = 0;
    // There are two signs of the end: the saved level has passed the last one, or the counts in
    // scenesLevelOK add up to it.
    const int total = std::accumulate(data.scenesLevelOK.begin(), data.scenesLevelOK.end(), 0);
    if (data.lv_Id > lastLevel || total >= lastLevel) {
        Finish("");
        return;
    }
    // Nothing is recorded until the tap lands, so a missed button costs no attempt.
    if (!Tap("StarBtn")) return;  // not there yet: the home screen is still coming in
    level_ = data.lv_Id;
    // Only the first arrival is kept. A level reached at attack 5, lost, and won at attack 6 stays
    // in the table with 5.
    if (!reached_.count(level_)) reached_[level_] = Snapshot();
    ++attempts_[level_];
    moneyAtStart_ = data.moneyNum;
    engine::LogInfo("career: starts level " + std::to_string(level_) + ", attempt " +
                    std::to_string(attempts_[level_]));
    wait_ = 60;
}

void CareerBot::SimulateDay() {
    // Without this reset OnHome would send the bot away again on its next visit.
    winsSinceDay_ = 0;
    ++days_;
    engine::LogInfo("career: leaves for a day (day " + std::to_string(days_) + ")");
    // Away for a day: focus goes (the record is saved, the leave stamped), the clock moves
    // on, focus comes back (the time away is banked and the offline income opens), and the
    // day check that a new start runs advances the sign-in calendar.
    world().BroadcastApplicationFocus(false);
    clockOffset_ += std::chrono::hours(24);
    world().BroadcastApplicationFocus(true);
    if (DatasInfo* d = DatasInfo::instance()) d->TimeInfo(false);
    signInDue_ = true;
    wait_ = 30;
}

void CareerBot::Finish(const std::string& stuckReason) {
    finished_ = true;
    // An empty reason is the planned end and leaves stuck_ null in the report. The par table is
    // written in both cases.
    if (!stuckReason.empty()) {
        stuck_ = nlohmann::ordered_json::object();
        stuck_["lv"] = level_;
        stuck_["attempts"] = attempts_[level_];
        stuck_["reason"] = stuckReason;
        engine::LogWarning("career: stuck at level " + std::to_string(level_) + ": " + stuckReason);
    }
    engine::LogInfo("career: done, " + std::to_string(levelsWon_) + " level(s) won in " + std::to_string(days_) +
                    " day(s)");
    const std::string par = engine::Settings::Get().GetString("career.writePar", "");
    if (!par.empty()) WriteParTable(par);
}

std::string CareerBot::ParTable() const {
    std::string out = "level,atkLv,hpLv,hero,weapon,effect,offLineLv\n";
    // The map is sorted by level, so the rows come out ascending. Level 3 with attack 4, health 2,
    // hero 1, weapon 0, effect 0 and offline level 1 gives "3,4,2,1,0,0,1".
    for (const auto& [lv, at] : reached_) {
        if (lv <= 0) continue;
        out += std::to_string(lv) + "," + std::to_string(at.atkLv) + "," + std::to_string(at.hpLv) + "," +
               std::to_string(at.hero) + "," + std::to_string(at.weapon) + "," + std::to_string(at.effect) + "," +
               std::to_string(at.offLineLv) + "\n";
    }
    return out;
}

void CareerBot::WriteParTable(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << ParTable();
    // A failed open leaves the stream in its error state and the write does nothing, so this one
    // test covers that case as well.
    if (!out) {
        engine::LogError("career: cannot write the par table " + path);
        return;
    }
    engine::LogInfo("career: par table of " + std::to_string(reached_.size()) + " level(s) written to " + path);
}

nlohmann::ordered_json CareerBot::Report() const {
    nlohmann::ordered_json out;
    out["levelsWon"] = levelsWon_;
    out["lastLevel"] = lastLevel;
    out["finished"] = finished_;
    out["stuck"] = stuck_;
    out["days"] = days_;
    int most = 0;
    nlohmann::ordered_json attempts = nlohmann::ordered_json::object();
    for (const auto& [lv, n] : attempts_) {
        if (lv > 0) attempts[std::to_string(lv)] = n;
        if (lv > 0) most = std::max(most, n);
    }
    out["maxAttemptsOnALevel"] = most;
    out["attempts"] = attempts;
    int upgrades = 0;
    for (const auto& p : purchases_) {
        const std::string item = p["item"].get<std::string>();
        // Matches the strings of CareerPolicy::Name; offline upgrades are not counted here.
        upgrades += item == "atk" || item == "hp" ? 1 : 0;
    }
    auto per = [this](std::size_t n) {
        // Rounds to two decimals: 7 levels over 3 purchases give 233.33, then 233, then 2.33. With
        // no purchases the ratio is 0.
        return n > 0 ? std::round(100.0 * levelsWon_ / static_cast<double>(n)) / 100.0 : 0.0;
    };
    out["purchases"] = purchases_.size();
    out["levelsPerPurchase"] = per(purchases_.size());
    out["upgrades"] = upgrades;
    out["levelsPerUpgrade"] = per(static_cast<std::size_t>(upgrades));
    const AppData& d = AppData::instance();
    out["money"] = std::lround(d.moneyNum);
    out["loadout"] = {{"atkLv", d.atkLv},     {"hpLv", d.hpLv}, {"offLineLv", d.offLineLv}, {"hero", d.nowPlayerId},
                      {"weapon", d.weaponId}, {"atk", d.atk},   {"hp", d.maxbloodVolume}};
    out["timeline"] = timeline_;
    out["bought"] = purchases_;
    return out;
}

}  // namespace game
