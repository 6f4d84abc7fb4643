// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CareerPolicy.h"
#include "core/AppData.h"

namespace {

using game::CareerPolicy;
using Kind = CareerPolicy::Kind;

// A small shop: a free hero, a sign-in hero, two heroes for money; a free weapon, two for
// money and one from the reward bar that beats them all.
CareerPolicy::Shop SmallShop() {
    CareerPolicy::Shop shop;
    // Each row reads id, way of getting it, price, strength. Hero 3 costs 400 and at 55 just beats
    // the free hero's 50, so it is worth buying.
    shop.heroes = {{0, 0, 0, 50}, {1, 1, 0, 60}, {2, 2, 900, 80}, {3, 2, 400, 55}};
    shop.weapons = {{0, 0, 0, 25}, {1, 2, 300, 30}, {2, 2, 700, 40}, {3, 3, 0, 60}};
    shop.atkCost = 245;
    shop.hpCost = 100;
    shop.offLineCost = 100;
    return shop;
}

AppData Record(double money) {
    AppData d;
    // Despite the name, true marks a hero as owned, just as in the weapon list below it; slot 0 is
    // the free one in both.
    d.lockPlayerBool = {true, false, false, false};
    d.unLockWeaponBool = {true, false, false, false};
    d.moneyNum = money;
    d.atkLv = 1;
    d.offLineLv = 1;  // keeps up: not a candidate unless a case says so
    return d;
}

TEST(CareerPolicyTest, EquipsTheStrongestOwnedThenBuysTheCheapestThingThatHelps) {
    struct Case {
        const char* name;
        void (*edit)(AppData&, CareerPolicy::Shop&);
        Kind kind;
        // The hero or weapon the step is about; -1 for an upgrade, which has no id.
        int id;
        int cost;
        bool affordable;
    };
    const Case cases[] = {
        {"cheapest upgrade first (health at 100)", [](AppData&, CareerPolicy::Shop&) {}, Kind::hp, -1, 100, true},
        {"a tie of price goes to attack", [](AppData&, CareerPolicy::Shop& s) { s.atkCost = s.hpCost = 100; },
         Kind::atk, -1, 100, true},
        {"saves for the cheapest rather than buying a dearer one",
         [](AppData& d, CareerPolicy::Shop& s) {
             // 50 does not cover the 80 for health. The step still names that upgrade and its
             // cost, and only affordable turns false.
             d.moneyNum = 50;
             s.hpCost = 80;
         },
         Kind::hp, -1, 80, false},
        {"a weapon cheaper than the upgrades", [](AppData&, CareerPolicy::Shop& s) { s.atkCost = s.hpCost = 500; },
         Kind::buyWeapon, 1, 300, true},
        {"a hero cheaper than the rest",
         [](AppData& d, CareerPolicy::Shop& s) {
             // With both money weapons owned and upgrades at 800, the heroes at 900 and 400
             // remain, and 400 wins. Weapon 2 is already in hand, so no equip step comes first.
             s.atkCost = s.hpCost = 800;
             d.unLockWeaponBool = {true, true, true, false};
             d.weaponId = 2;
         },
         Kind::buyHero, 3, 400, true},
        {"a weapon no stronger than one owned is never bought",
         [](AppData& d, CareerPolicy::Shop& s) {
             s.atkCost = s.hpCost = 500;
             // Puts the heroes out of the way. Weapon 1 at 300 would be the cheapest buy, but its
             // 30 is below the owned 60, so attack at 500 is next.
             s.heroes[2].price = s.heroes[3].price = 2000;
             d.unLockWeaponBool = {true, false, false, true};
             d.weaponId = 3;
         },
         Kind::atk, -1, 500, true},
        {"the reward bar's weapon is equipped at once",
         [](AppData& d, CareerPolicy::Shop&) {
             d.unLockWeaponBool = {true, true, false, true};
         },
         Kind::equipWeapon, 3, 0, true},
        {"a weaker item just won is swapped back for the strongest",
         [](AppData& d, CareerPolicy::Shop&) {
             // Heroes 0, 1 and 2 are owned with strengths 50, 60 and 80; wearing 1 therefore leads
             // to equipping 2, at no cost.
             d.lockPlayerBool = {true, true, true, false};
             d.nowPlayerId = 1;
         },
         Kind::equipHero, 2, 0, true},
        {"offline income once attack and health are four levels ahead",
         [](AppData& d, CareerPolicy::Shop& s) {
             // Levels 2 + 2 against 0 give the lead of four, and 90 undercuts health at 100.
             d.atkLv = 2;
             d.hpLv = 2;
             d.offLineLv = 0;
             s.offLineCost = 90;
         },
         Kind::offLine, -1, 90, true},
        {"offline income waits while it keeps up",
         [](AppData& d, CareerPolicy::Shop& s) {
             // Here the lead is 2 + 2 - 1 = 3, one short, so the cheaper 90 is passed over for
             // health at 100.
             d.atkLv = d.hpLv = 2;
             d.offLineLv = 1;
             s.offLineCost = 90;
         },
         Kind::hp, -1, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Record and shop are built anew for each case, since edit changes both in place.
        AppData d = Record(1000);
        CareerPolicy::Shop shop = SmallShop();
        c.edit(d, shop);
        const CareerPolicy::Step step = CareerPolicy::Next(d, shop);
        // Compared by name so that a failure prints readable words instead of enum numbers.
        EXPECT_EQ(std::string(CareerPolicy::Name(step.kind)), CareerPolicy::Name(c.kind));
        EXPECT_EQ(step.id, c.id);
        EXPECT_EQ(step.cost, c.cost);
        EXPECT_EQ(step.affordable, c.affordable);
    }
}

}  // namespace
