// SPDX-License-Identifier: MIT
#include "screens/SkinItem.h"

#include "audio/SoundManager.h"
#include "config/SkinConfig.h"
#include "core/AppData.h"
#include "platform/anim/Animation.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuild.h"
#include "screens/SkinDlg.h"
#include "screens/SmallDlgKit.h"
#include "services/SDKControl.h"
#include "ui/RunScreenKit.h"
#include "ui/UIManager.h"

namespace {

// Draws one hero card and takes a locked hero through to ownership. Init fills the card from the
// table and the save record; a press goes to SkinDlg::Select, which for a locked hero also
// receives UnLock as the callback to run once the price is paid. UnLock plays the lock's
// animation, and its end writes the ownership, puts the hero in use and redraws both gallery and
// card. While unlocking_ is set the card ignores presses and further unlocks. A hero is owned when
// its entry in lockPlayerBool is true, and an id outside that list counts as locked.
bool Owns(const AppData& data, int id) {
    return id >= 0 && id < static_cast<int>(data.lockPlayerBool.size()) && data.lockPlayerBool[id];
}

}  // namespace

void SkinItem::Init(const SkinConfig& config) {
    const AppData& data = AppData::instance();
    // The burst of light from an earlier unlock is put away on each redraw, which is why UnLock
    // has to show it again after calling Init.
    game::SetShown(lock_1, false);
    const bool owned = Owns(data, id);
    game::SetShown(lockObj, !owned);
    const SkinInInfo* info = config.GetInfo(id);
    pricet = info ? info->price : 0;
    // Without a record the price is 0 and the texts keep what they had; the lock has already been
    // set from the save record.
    if (!info) return;
    game::SetText(nameText, game::IsEnglish() ? info->nameEnglish : info->nameChinese);
    game::SetText(hpText, std::to_string(info->hp));
    // How a locked hero comes: its price, the sign-in day, or a try from the home screen.
    std::string way;
    if (!owned) {
        if (info->type == 2) way = std::to_string(info->price);
        if (info->type == 1) way = SkinDlg::SignInDayOf(id);
        if (info->type == 3) way = game::TableText("Free_Trial");
    }
    // Written for owned heroes too, where the empty string clears the hint left from when the hero
    // was locked.
    game::SetText(wayText, way);
}

void SkinItem::BtnClickList(engine::GameObject& /*button*/) {
    SkinDlg* dlg = SkinDlg::instance();
    // While the lock is opening, a press would select the hero a second time or offer it for sale
    // again, so it is dropped.
    if (!dlg || unlocking_) return;
    if (SoundManager* sound = SoundManager::instance()) sound->Play(Enums::SoundId::UIBtn);
    engine::Ref<SkinItem> self(this);
    if (Owns(AppData::instance(), id)) {
        dlg->Select(id, true, nullptr);
    } else {
        // False means the hero is viewed without being put in use. The dialog keeps the callback
        // until a purchase or another selection, so the card is looked up through the Ref when it
        // runs.
        dlg->Select(id, false, [self] {
            if (SkinItem* item = self.Get()) item->UnLock();
        });
    }
}

// Called after the dialog has taken the price. The grant itself is in done, which runs when the
// lock's animation ends, or at once when there is no active lock to animate.
void SkinItem::UnLock() {
    if (unlocking_) return;
    unlocking_ = true;
    if (SDKControl* sdk = SDKControl::sInstance())
        sdk->DoStatisticsEvent("5", "skinUnlock", nlohmann::ordered_json{{"skin", std::to_string(id)}});
    engine::Ref<SkinItem> self(this);
    auto done = [self] {
        SkinItem* item = self.Get();
        // The card may be gone by the time the animation ends.
        if (!item) return;
        item->unlocking_ = false;
        if (SoundManager* sound = SoundManager::instance()) sound->Play(Enums::SoundId::unlock_skin);
        game::SetShown(item->lock_1, true);
        if (item->lock_1)
            if (auto* glow = item->lock_1->GetComponent<engine::Animation>()) glow->Play("SceneUnlockEff");
        game::SetShown(item->lockObj, false);
        AppData& data = AppData::instance();
        // An id outside the list is not written, since the list is not grown here.
        if (item->id >= 0 && item->id < static_cast<int>(data.lockPlayerBool.size()))
            data.lockPlayerBool[item->id] = true;
        data.nowPlayerId = item->id;
        if (SkinDlg* dlg = SkinDlg::instance()) {
            // The ownership has to be in the record before this point, because Init below reads it
            // to decide whether the lock is shown.
            dlg->Select(item->id, true, nullptr);
            item->Init(SkinDlg::Config());
            // Init has just hidden the burst, so it is switched on again to let its clip play on.
            game::SetShown(item->lock_1, true);
        }
    };
    // A missing or inactive lock has no clip whose end could be waited for, so the hero is granted
    // straight away.
    if (!lockAnim || !lockAnim->gameObject().activeInHierarchy()) {
        done();
        return;
    }
    lockAnim->Stop();
    lockAnim->Play("ItemLockAnim");
    StartCoroutine(UIManager::AnimListener(lockAnim, "ItemLockAnim", done));
}

SkinItem& SkinItem::Build(engine::Transform* parent, int id, float x) {
    engine::World& world = parent->gameObject().world();
    engine::Button& button =
        engine::CreateButton(world, "SkinItem" + std::to_string(id), parent, "card", "", {106, 150}, {x, 0});
    engine::Transform* t = &button.transform();
    auto& item = button.gameObject().AddComponent<SkinItem>();
    item.id = id;
    // Pictures made here do not take raycasts, so a press on them reaches the card's button
    // beneath.
    auto picture = [&](engine::Transform* p, std::string name, std::string_view sprite, glm::vec2 size,
                       glm::vec2 at = {0, 0}) -> engine::Image& {
        engine::Image& image = engine::CreateImage(world, std::move(name), p, sprite, size, at);
        image.raycastTarget = false;
        return image;
    };
    // The card's contents hang under this node so that SkinDlg::Select can raise them together,
    // while the button itself stays in place.
    engine::GameObject& center = engine::CreateUIObject(world, "Center", t, {106, 150});
    item.center = &center;
    engine::Transform* c = &center.transform();
    picture(c, "Portrait", "hero_" + std::to_string(id), {80, 80}, {0, 26});
    item.nameText = &game::MakeText(c, "Name", "", 19, {98, 26}, {0, -30});
    item.nameText->SetWrap(false);
    picture(c, "Heart", "icon_heart", {20, 20}, {-26, -54});
    item.hpText = &game::MakeText(c, "Hp", "", 18, {60, 24}, {8, -54});

    // Shade, lock picture and hint share this parent, so Init hides them with one switch and
    // "ItemLockAnim" plays on them as a group.
    engine::GameObject& lock = engine::CreateUIObject(world, "LockObj", c, {106, 150});
    engine::Image& shade = picture(&lock.transform(), "Shade", "rounded", {100, 144});
    shade.SetColor(glm::vec4(0.08f, 0.08f, 0.18f, 0.6f));
    picture(&lock.transform(), "Lock", "icon_lock", {34, 34}, {34, 54});
    item.wayText =
        &game::MakeText(&lock.transform(), "Way", "", 18, {98, 24}, {0, -8}, glm::vec4(1.0f, 0.86f, 0.3f, 1.0f));
    game::AddAnimatedGroup(lock);
    item.lockObj = &lock;
    item.lockAnim = &lock.AddComponent<engine::Animation>(std::initializer_list<std::string>{"ItemLockAnim"});

    engine::Image& frame = picture(t, "Select", "card_selected", {116, 160});
    // The frame is 116 x 160 around a card of 106 x 150, so a rim of 5 shows on each side; as
    // first sibling it lies behind the contents.
    frame.transform().SetAsFirstSibling();
    item.select = &frame.gameObject();
    frame.gameObject().SetActive(false);
    item.use = &picture(c, "Use", "icon_check", {34, 34}, {36, 58}).gameObject();
    item.use->SetActive(false);
    engine::Image& glow = picture(c, "Lock1", "ring", {110, 110}, {0, 20});
    glow.SetColor(glm::vec4(1.0f, 0.95f, 0.5f, 1.0f));
    game::AddAnimatedGroup(glow.gameObject());
    glow.gameObject().AddComponent<engine::Animation>(std::initializer_list<std::string>{"SceneUnlockEff"});
    item.lock_1 = &glow.gameObject();
    // The burst, like the select frame and the use mark, starts hidden and is shown by UnLock.
    glow.gameObject().SetActive(false);

    engine::Ref<SkinItem> self(&item);
    button.AddListener([self](engine::GameObject& b) {
        if (SkinItem* i = self.Get()) i->BtnClickList(b);
    });
    return item;
}
