// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

class AppData;

namespace game {

// How the career bot spends its money on the home screen, as a patient player would: it
// always plays with its strongest owned hero (most health) and weapon (most attack), and
// buys the cheapest thing that makes the hero stronger, saving up when that is not yet
// affordable rather than buying something dearer it can afford:
//   - the next attack or health upgrade (attack first on a tie),
//   - the cheapest weapon for money with more attack than any owned,
//   - the cheapest hero for money with more health than any owned,
//   - an offline-income upgrade, only while its level is below a quarter of the attack
//     and health levels together (income while away is a side line).
// Trail effects only change the look, so the policy never pays for one. Plain data in,
// one step out, so tests can walk it without a game.
class CareerPolicy {
public:
    struct Item {
        int id = 0;
        int type = 0;  // how it is obtained: 2 is for money
        int price = 0;
        int power = 0;  // a hero's health, a weapon's attack
    };
    struct Shop {
        std::vector<Item> heroes;
        std::vector<Item> weapons;
        int atkCost = 0;  // what the upgrade panel asks for the next level
        int hpCost = 0;
        int offLineCost = 0;
    };

    enum class Kind { none, equipHero, equipWeapon, atk, hp, offLine, buyWeapon, buyHero };
    struct Step {
        Kind kind = Kind::none;
        int id = -1;   // the hero or weapon
        int cost = 0;  // money it takes (0 for equipping)
        bool affordable = false;
    };

    // The next step on this record: an equip first, then the purchase to make or save for
    // (`affordable` false means: save up, buy nothing yet); none when nothing is left.
    static Step Next(const AppData& data, const Shop& shop);
    static const char* Name(Kind kind);
};

}  // namespace game
