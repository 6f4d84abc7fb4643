// SPDX-License-Identifier: MIT
#include "HazardFixture.h"
#include "enemies/EfPool.h"
#include "enemies/EnemyPool.h"
#include "enemies/OtherItem.h"
#include "platform/anim/Animation.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace hazards_test {
namespace {

using Enums::AiEnemyId;

// Breaks and opens props taken from the real enemy pool and reads the results from the effect
// pool, the kill count, the run's money and the skill cards. Both pools are singletons, so SetUp
// has to build them before it fetches their pointers. Prop supplies a ready item, the tests strike
// it and advance time with Step, and EffectIndices shows what was spawned.
class PropsTest : public HazardTest {
protected:
    void SetUp() override {
        HazardTest::SetUp();
        BuildPools();
        enemies = EnemyPool::instance();
        effects = EfPool::instance();
    }
    // The id and the reward are written before Init runs, so that Init finds them in place.
    OtherItem& Prop(AiEnemyId id, int reward = 0) {
        engine::GameObject* go = enemies->CreateItem(static_cast<int>(id), &Marker({0, 0, 3}), nullptr);
        auto* prop = go->GetComponent<OtherItem>();
        prop->aiEnemyItemInfo.aiEnemyId = id;
        prop->enemyPropItem.reward = reward;
        prop->Init(static_cast<int>(id));
        return *prop;
    }
    // Empty slots are skipped and duplicates kept, so std::count on the result gives the number of
    // effects of one kind.
    std::vector<int> EffectIndices() const {
        std::vector<int> out;
        for (const auto& ref : effects->itemList)
            if (ref) out.push_back(ref->index);
        return out;
    }
    EnemyPool* enemies = nullptr;
    EfPool* effects = nullptr;
};

TEST_F(PropsTest, BoardsAndBarrelsBreakOnceCountAKillAndPayTheirRewardInCoins) {
    struct Case {
        AiEnemyId kind;
        int breakEffect;
    };
    for (Case c : {Case{AiEnemyId::banzi, 18}, Case{AiEnemyId::Tong, 20}}) {
        SCOPED_TRACE(std::string(game::EnumName(c.kind)));
        kills = 0;
        // AppData outlives a round, so the payment is measured as a difference from this value.
        const double money = AppData::instance().moneyNum;
        OtherItem& prop = Prop(c.kind, 30);
        EXPECT_TRUE(enemies->Holds(&prop));
        prop.Break();
        prop.Break();  // a second strike finds it gone
        EXPECT_EQ(kills, 1);
        EXPECT_FALSE(enemies->Holds(&prop));
        EXPECT_EQ(prop.state().InPool, Pool_Type::Idle);
        const std::vector<int> fx = EffectIndices();
        EXPECT_EQ(std::count(fx.begin(), fx.end(), 19), 1);
        EXPECT_EQ(std::count(fx.begin(), fx.end(), c.breakEffect), 1);
        EXPECT_EQ(std::count(fx.begin(), fx.end(), EfPool::kWorldCoin), 6);  // 30 pays in 6 coins
        Step(200);  // they scatter, fly to the hero and bank in the run's money
        EXPECT_NEAR(AppData::instance().moneyNum - money, 30.0, 1e-9);
        // The second kind needs this too: leftover effects would add to its counts.
        EXPECT_TRUE(effects->itemList.empty());
    }
}

TEST_F(PropsTest, AChestOpensOnceOffersTheSkillChoiceAfterItsClipAndIsNoKill) {
    OtherItem& chest = Prop(AiEnemyId::XiangZi);
    ASSERT_TRUE(chest.anim->HasClip("open"));
    chest.Break();  // a chest never breaks
    EXPECT_TRUE(enemies->Holds(&chest));
    chest.XiangZiOpen();
    EXPECT_FALSE(chest.beHitBool);
    Step(10);
    EXPECT_TRUE(hud->randomItemList.empty());  // no skill cards before the lid is up
    // A second opening while the first is under way must add nothing: the list ends at 3 cards,
    // not 6.
    chest.XiangZiOpen();
    Step(120);
    EXPECT_EQ(hud->randomItemList.size(), 3u);
    EXPECT_EQ(kills, 0);
    EXPECT_TRUE(chest.gameObject().activeInHierarchy());  // it stays on the board
    chest.Init(0);                                        // the next level's chest opens again
    EXPECT_TRUE(chest.beHitBool);
    // Emptied so that the 3 cards below can come only from the second opening.
    hud->randomItemList.clear();
    chest.XiangZiOpen();
    Step(120);
    EXPECT_EQ(hud->randomItemList.size(), 3u);
}

TEST_F(PropsTest, PoisonedAndFrozenEnemiesTakeTheirLookAndLoseItAgain) {
    OtherItem& barrel = Prop(AiEnemyId::Tong);
    auto meshes = barrel.gameObject().GetComponentsInChildren<engine::MeshRenderer>();
    ASSERT_FALSE(meshes.empty());
    const glm::vec4 own = meshes[0]->color();
    enemies->SetLook(barrel.gameObject(), Enums::MaterialType::P_Material);
    EXPECT_GT(meshes[0]->color().g, meshes[0]->color().b);
    // The look goes from poisoned to frozen without a reset between, so the exact match with `own`
    // at the end shows that the first colour was kept, not the poison tint.
    enemies->SetLook(barrel.gameObject(), Enums::MaterialType::I_Material);
    EXPECT_GT(meshes[0]->color().b, own.b);
    enemies->SetLook(barrel.gameObject(), Enums::MaterialType::N_Material);
    EXPECT_EQ(meshes[0]->color(), own);
}

}  // namespace
}  // namespace hazards_test
