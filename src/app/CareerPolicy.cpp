// SPDX-License-Identifier: MIT
#include "app/CareerPolicy.h"

#include "core/AppData.h"

namespace game {

namespace {

bool Owned(const std::vector<bool>& list, int id) {
    // An id below zero or past the end of the list counts as not owned, so a record with fewer
    // entries than the shop is read without going out of range.
    return id >= 0 && id < static_cast<int>(list.size()) && list[static_cast<size_t>(id)];
}

const CareerPolicy::Item* Find(const std::vector<CareerPolicy::Item>& items, int id) {
    for (const CareerPolicy::Item& item : items)
        if (item.id == id) return &item;
    return nullptr;
}

// The owned item of most power (the lowest id on a tie), and that power.
const CareerPolicy::Item* Strongest(const std::vector<CareerPolicy::Item>& items, const std::vector<bool>& owned) {
    const CareerPolicy::Item* best = nullptr;
    for (const CareerPolicy::Item& item : items)
        if (Owned(owned, item.id) && (!best || item.power > best->power)) best = &item;
    return best;
}

// The cheapest item for money stronger than `power` not yet owned.
const CareerPolicy::Item* NextForMoney(const std::vector<CareerPolicy::Item>& items, const std::vector<bool>& owned,
                                       int power) {
    const CareerPolicy::Item* next = nullptr;
    for (const CareerPolicy::Item& item : items)
        if (item.type == 2 && !Owned(owned, item.id) && item.power > power && (!next || item.price < next->price))
            next = &item;
    return next;
}

}  // namespace

CareerPolicy::Step CareerPolicy::Next(const AppData& data, const Shop& shop) {
    const Item* hero = Strongest(shop.heroes, data.lockPlayerBool);
    const Item* weapon = Strongest(shop.weapons, data.unLockWeaponBool);
    const Item* worn = Find(shop.heroes, data.nowPlayerId);
    const Item* held = Find(shop.weapons, data.weaponId);
    // Only a strictly stronger item is worth a change, so two of equal power are never swapped
    // back and forth. An item in use that is not in the shop list gives way to any owned one.
    if (hero && (!worn || hero->power > worn->power)) return {Kind::equipHero, hero->id, 0, true};
    if (weapon && (!held || weapon->power > held->power)) return {Kind::equipWeapon, weapon->id, 0, true};

    // Candidates in the order that breaks a tie of price.
    Step best;
    auto consider = [&best](Kind kind, int id, int cost) {
        // The first candidate is taken at any cost, later ones only if strictly cheaper. Attack at
        // 100, health at 100 and a weapon at 90 give the weapon; at 100 the attack upgrade would
        // stay.
        if (best.kind == Kind::none || cost < best.cost) best = {kind, id, cost, false};
    };
    consider(Kind::atk, -1, shop.atkCost);
    consider(Kind::hp, -1, shop.hpCost);
    // With no weapon owned the bar is 0, so any weapon for money with some attack qualifies.
    if (const Item* w = NextForMoney(shop.weapons, data.unLockWeaponBool, weapon ? weapon->power : 0))
        consider(Kind::buyWeapon, w->id, w->price);
    if (const Item* h = NextForMoney(shop.heroes, data.lockPlayerBool, hero ? hero->power : 0))
        consider(Kind::buyHero, h->id, h->price);
    // Multiplying avoids the rounding of an integer division: at offline level 2, attack 5 and
    // health 4 pass (8 < 9), attack 5 and health 3 do not.
    if (4 * data.offLineLv < data.atkLv + data.hpLv) consider(Kind::offLine, -1, shop.offLineCost);
    best.affordable = data.moneyNum >= static_cast<double>(best.cost);
    return best;
}

const char* CareerPolicy::Name(Kind kind) {
    switch (kind) {
        // CareerBot::Report compares these strings when it counts upgrades, so a change here must
        // be made there too.
        case Kind::equipHero: return "equipHero";
        case Kind::equipWeapon: return "equipWeapon";
        case Kind::atk: return "atk";
        case Kind::hp: return "hp";
        case Kind::offLine: return "offLine";
        case Kind::buyWeapon: return "weapon";
        case Kind::buyHero: return "hero";
        default: return "none";
    }
}

}  // namespace game
