// SPDX-License-Identifier: MIT
#pragma once

#include "core/EnumNames.h"

// The shared enumerations of the game. Names and values are part of the game's data: a
// member's name is an animation state, a tag or a statistics key, and values are stored in
// the save record and sent to the statistics server. Never rename or reorder a member.

namespace Enums {

// clang-format off
#define ENUMS_ANIM_NAME(X) \
    X(Idle) X(Wound) X(Win) X(Walk) X(Die) X(Attack) X(AiWalk) X(AiAttack) X(Walk_end) X(Left_Win) \
    X(Right_Win) X(Up_Win) X(Down_Win) X(StartAiAttack) X(Run) X(AIGrenade) X(AIGrenadeWalk) \
    X(Boss02Atk) X(AIEnemy7Atk) X(AIEnemy7Walk) X(atk01) X(atk02) X(atk03) X(atk04) X(atk05) \
    X(atk06) X(AIGrenade2) X(Boss1AttackFront) X(AIHit) X(AIDie) X(Lose) X(AiAttack_Gun1) \
    X(AiAttack_Gun1_Dun) X(AIWalk_Dun) X(AIIdle_Dun) X(AI17_ATK) X(AI17_Idle) X(AI17_Walk) \
    X(AI17_ATK_Shooting)
// clang-format on
GAME_ENUM(AnimName, ENUMS_ANIM_NAME)

#define ENUMS_SHOW_PLAYER_ANIM_NAME(X) X(Show01) X(Show02) X(Show03) X(Show04) X(Show05) X(Show06)
GAME_ENUM(ShowPlayerAnimName, ENUMS_SHOW_PLAYER_ANIM_NAME)

#define ENUMS_SHU_ANIM_NAME(X) X(Left) X(Right) X(Up) X(Down)
GAME_ENUM(ShuAnimName, ENUMS_SHU_ANIM_NAME)

#define ENUMS_OBST(X) X(Obstacle) X(Boundary) X(Player)
GAME_ENUM(Obst, ENUMS_OBST)

#define ENUMS_UP_TYPE(X) X(atk) X(hp) X(offLine)
GAME_ENUM(UpType, ENUMS_UP_TYPE)

#define ENUMS_LAYER_ID(X) X(NoneLayer) X(SplashLayer) X(MainLayer) X(GameLayer)
GAME_ENUM(LayerId, ENUMS_LAYER_ID)

// clang-format off
#define ENUMS_DLG_ID(X) \
    X(NoneDlg) X(ExitDlg) X(RankDlg) X(NoticeDlg) X(ResultDlg) X(RunDlg) X(SignInDlg) X(RewardDlg) \
    X(SkinDlg) X(TopLevelsDlg) X(UpLvDlg) X(StopDlg) X(TipDlg) X(OffLineDlg) X(AddMoneyDlg) \
    X(ReviveDlg) X(ReadyDlg)
// clang-format on
GAME_ENUM(DlgId, ENUMS_DLG_ID)

#define ENUMS_GAME_TYPE(X) X(time) X(steps)
GAME_ENUM(GameType, ENUMS_GAME_TYPE)

#define ENUMS_CAMERA_STATE(X) X(NO) X(Start) X(End)
GAME_ENUM(CameraState, ENUMS_CAMERA_STATE)

#define ENUMS_LOAD_ING_ANIM_NAME(X) X(LoadIngIn) X(LoadIngOut)
GAME_ENUM(LoadIngAnimName, ENUMS_LOAD_ING_ANIM_NAME)

#define ENUMS_CHANGE_ANIM_TYPE(X) X(open) X(close)
GAME_ENUM(ChangeAnimType, ENUMS_CHANGE_ANIM_TYPE)

#define ENUMS_LV_ITME_TYPE(X) X(No) X(Natural) X(Boss)
GAME_ENUM(LvItmeType, ENUMS_LV_ITME_TYPE)

#define ENUMS_MAIN_BTN_TYPE(X) X(up) X(buy) X(tryIng)
GAME_ENUM(MainBtnType, ENUMS_MAIN_BTN_TYPE)

#define ENUMS_BUY_BTN_TYPE(X) X(signIn) X(ad) X(buy)
GAME_ENUM(BuyBtnType, ENUMS_BUY_BTN_TYPE)

#define ENUMS_TRY_TYPE(X) X(No) X(Hero) X(Weapon) X(Effect)
GAME_ENUM(TryType, ENUMS_TRY_TYPE)

#define ENUMS_BUY_ITEM_TYPE(X) X(Skill_0) X(Skill_1) X(Skill_2) X(Skill_3) X(Skill_4) X(Skill_5) X(Skill_6) X(Skill_7)
GAME_ENUM(BuyITemType, ENUMS_BUY_ITEM_TYPE)

#define ENUMS_MATERIAL_TYPE(X) X(N_Material) X(P_Material) X(I_Material)
GAME_ENUM(MaterialType, ENUMS_MATERIAL_TYPE)

// clang-format off
#define ENUMS_AI_ENEMY_ID(X) \
    X(aiEnemy0) X(aiEnemy1) X(aiEnemy2) X(aiEnemy3) X(boss1) X(aiEnemy4) X(aiEnemy5) X(aiEnemy6) \
    X(aiEnemy7) X(boss2) X(banzi) X(XiangZi) X(Tong) X(aiEnemy13) X(aiEnemy14) X(aiEnemy15) \
    X(aiEnemy16) X(boss17) X(boss18)
// clang-format on
GAME_ENUM(AiEnemyId, ENUMS_AI_ENEMY_ID)

// clang-format off
#define ENUMS_OBSTACLES_ID(X) \
    X(Obstacles0) X(Obstacles1) X(Obstacles2) X(Obstacles3) X(Obstacles4) X(Obstacles5) \
    X(Obstacles6) X(Obstacles7) X(Obstacles8) X(Obstacles9) X(Obstacles10) X(Obstacles11) \
    X(Obstacles12) X(Obstacles13) X(Obstacles14) X(Obstacles15) X(Obstacles16) X(Obstacles17) \
    X(Obstacles18) X(Obstacles19) X(Obstacles20) X(Obstacles21) X(Obstacles22) X(Obstacles23) \
    X(Obstacles24) X(Obstacles25)
// clang-format on
GAME_ENUM(ObstaclesId, ENUMS_OBSTACLES_ID)

#define ENUMS_ITEM_OBS_TYPE(X) X(ItemObs0) X(ItemObs1) X(ItemObs2)
GAME_ENUM(ItemObsType, ENUMS_ITEM_OBS_TYPE)

#define ENUMS_SOUND_TYPE(X) X(SoundMusic) X(SoundEffect)
GAME_ENUM(SoundType, ENUMS_SOUND_TYPE)

#define ENUMS_LANGUAGE_TYPE(X) X(Chinese) X(English)
GAME_ENUM(LanguageType, ENUMS_LANGUAGE_TYPE)

// clang-format off
#define ENUMS_SOUND_ID(X) \
    X(BGM01) X(UIBtn) X(Enemy_dead) X(MoveDown1) X(MoveDown2) X(MoveLeft) X(MoveRight) X(MoveUp1) \
    X(MoveUp2) X(Player_ATK1) X(Player_ATK2) X(Player_atked) X(Player_dead) X(combo1) X(combo2) \
    X(combo3) X(combo4) X(DOUBLE_KILL) X(MEGA_KILL) X(TRIPLE_KILL) X(win) X(lose) \
    X(choose_pop_appear) X(choose_pop_element_select) X(unlock_skin) X(level_fade_in) \
    X(level_fade_out) X(money_fall_2) X(bomb) X(boss_incoming) X(iceBreak) X(LV_up) X(bomb_launch) \
    X(BGM02) X(BGMMain) X(BGM03) X(Coin) X(CountDown) X(PoSui) X(Reward) X(OpenDoor) X(ChooseItem)
// clang-format on
GAME_ENUM(SoundId, ENUMS_SOUND_ID)

// clang-format off
#define ENUMS_TEXT_KEY(X) \
    X(NO) X(Exit) X(Cancel) X(OK) X(SIGN_IN) X(NO_AD) X(HERO) X(EFFECT) X(DENSE_FORESTS) \
    X(SNOWY_CHRISTMAS) X(MINI_OFFICE) X(WILD_DESERT) X(PLAY) X(currency_shortage) X(GET) \
    X(CHOOSE_SKILL) X(PAUSED) X(UNIQUE_STATS) X(CONTINUE) X(QUIT) X(LOSE_PROGRESS) X(REVIVE) \
    X(Total_Kill) X(Total_damage) X(Max_HP) X(Tap_Continue) X(GET_x_2) X(RECEIVED) X(ATK) X(MAX_HP) \
    X(DEF) X(HEAL_HP) X(BURST_ATK) X(POISON) X(DRAIN_HP) X(FREEZE) X(Reward) X(ClickStart) \
    X(mUnlock) X(DYA_Q) X(DYA_W) X(DYA_E) X(DYA_R) X(DYA_T) X(DYA_Y) X(FREE) X(WEAPON) X(OFF_Line) \
    X(ATK_1) X(HP_1) X(Home) X(Next) X(HP) X(Free_Trial) X(NEW_HREO) X(Again) X(No_thanks) \
    X(Complete) X(Move) X(Immobile)
// clang-format on
GAME_ENUM(TextKey, ENUMS_TEXT_KEY)

}  // namespace Enums

// GAME_ENUM expands this list twice, once for the members and once for the table of values and
// names, so a new key is added here and nowhere else. No key has an explicit value, so they count
// up from 0: EventNone is 0 and EventUpdateLoadProgress is 3. A key put in the middle would shift
// the values of all keys after it.
#define ENUMS_EVENT_KEY(X) X(EventNone) X(EventLanguageChange) X(EventLoadAssetBundle) X(EventUpdateLoadProgress)
// Declared at global scope, so callers write EventKey without the Enums prefix. The lookup helpers
// in namespace game still find its table, because EnumEntries is declared beside the enumeration
// and is found through the argument's type. A value-initialised EventKey{} equals EventNone.
// Parsing compares names exactly: "EventNone" yields the member, "eventnone" yields no value.
GAME_ENUM(EventKey, ENUMS_EVENT_KEY)

#define ENUMS_AD_TYPE(X) X(BANNER) X(VIDEO) X(SPLASH) X(INTERSTITIAL)
GAME_ENUM(AdType, ENUMS_AD_TYPE)

namespace SDKs {
// Start is 0, Finish 1 and Fail 2. With no neutral member at 0, a value-initialised LevelStatus{}
// already reads as Start. Macros ignore namespaces, so the list's name must differ from every
// other list in the program even though it stands inside SDKs.
#define ENUMS_LEVEL_STATUS(X) X(Start) X(Finish) X(Fail)
// The table function lands in SDKs together with the enumeration, which the argument-based lookup
// of EnumName and ParseEnum relies on. The macro spells its entry type from the global scope, as
// ::game::EnumEntry, so it expands correctly inside any namespace.
GAME_ENUM(LevelStatus, ENUMS_LEVEL_STATUS)
}  // namespace SDKs

namespace Net {
// Only the first member carries a number; the others follow it, so RPCLogin is 1002, RPCUpScore
// 1003 and RPCRanking 1004. Changing the 1001, or putting a member before the last one, renumbers
// those that follow, so a new one belongs at the end unless it gets its own value.
#define ENUMS_RPC(X) X(RPCLevel, 1001) X(RPCLogin) X(RPCUpScore) X(RPCRanking)
// Values and table positions differ here: EnumCount gives 4, but the entry at position 0 has the
// value 1001, so a loop from 0 to the count must go through EnumEntries and not cast the index.
// RPC{} is 0 and no member, so EnumName returns an empty text for it. The helpers still pass it to
// EnumEntries, where only its type matters for choosing the table.
GAME_ENUM(RPC, ENUMS_RPC)
}  // namespace Net
