// SPDX-License-Identifier: MIT
#include "enemies/EfPool.h"

#include <cmath>
#include <numbers>

#include "audio/SoundManager.h"
#include "core/AppData.h"
#include "platform/time/Random.h"
#include "platform/tween/Tweens.h"

// Places effects and runs coin bursts on units taken from the pool. Each route sets the start
// transform and then calls Init, which clears the tweens, spin and lifetime of an earlier use, so
// a coin's own values must be set after it. A world coin scatters on a ring and is then handed to
// Init2, whose updates fly it to the hero; an interface coin is carried by tweens all the way and
// pays in its arrival callback. With no unit to take, a single effect gives null and a burst stops
// there.
engine::GameObject* EfPool::CreateItem(int index, const glm::vec3& _startV3, engine::Transform* _target, int _bloodNum,
                                       bool addBloodNum) {
    EfItem* unit = TakeUnit(index, _target);
    if (!unit) return nullptr;
    engine::Transform& t = unit->transform();
    t.SetLocalScale(scaleV3);
    t.SetPositionAndRotation(_startV3, qu0);
    switch (index) {
        // The local values here replace the world placement above, so these effects sit relative
        // to their parent and ignore the start position. Case 12 changes only the rotation.
        case 1:
            t.SetLocalPosition(startV0);
            t.SetLocalRotation(qu1);
            break;
        case 4:
        case 5: t.SetLocalPosition(startV0); break;  // the number sits on its anchor
        case 12: t.SetRotation(qu180); break;
        case 17:
            t.SetLocalPosition(startV17);
            t.SetLocalRotation(qu17);
            break;
        default: break;
    }
    unit->Init(index, _bloodNum, addBloodNum);
    return &unit->gameObject();
}

void EfPool::Create(int _index, const glm::vec3& _startPos, int count, double _num, std::function<void()> _ac) {
    // Also keeps the division below from a zero count.
    if (count <= 0) return;
    const double share = _num / count;
    for (int i = 0; i < count; ++i) {
        EfItem* coin = TakeUnit(_index, nullptr);
        if (!coin) return;
        engine::Transform& t = coin->transform();
        t.SetLocalScale(scaleV3);
        t.SetPositionAndRotation(_startPos, qu0);
        coin->Init(_index, 0, false);
        // Any other index stays a plain effect at the start position, with no ring, flight or
        // payment.
        if (_index != kWorldCoin) continue;
        // Even steps round the circle: with 4 coins, coin 1 stands at 90 degrees, offset by r
        // along x and 1 up.
        const float angle = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / static_cast<float>(count);
        const float r = engine::Random::Range(0.8f, count >= 30 ? 2.1f : 1.7f);
        const glm::vec3 ring = _startPos + glm::vec3(r * std::sin(angle), 1.0f, r * std::cos(angle));
        // Coins pop big and settle to their own size while they scatter; the ring moves run
        // on real time, so a strike's slow motion does not hold them.
        t.SetLocalScale(glm::vec3(1.8f));
        // The drawn angle is the turn made in about a third of a second, in either direction: -90
        // over 0.3 s spins at -300 degrees per second.
        coin->spinSpeed = static_cast<float>(engine::Random::Range(-180, 181)) / engine::Random::Range(0.25f, 0.35f);
        coin->tweens().push_back(engine::ScaleTo(t, 1.0f, 0.5f).SetRealTime().SetTarget(coin->gameObject()));
        auto move =
            engine::MoveTo(t, ring, 0.4f).SetRealTime().SetEase(engine::Ease::OutQuad).SetTarget(coin->gameObject());
        // Without a callback the coin never becomes a collected one: it banks nothing and ends by
        // its lifetime.
        if (_ac) move.OnComplete([coin, share, _ac] { coin->Init2(share, _ac); });
        coin->tweens().push_back(move);
    }
}

void EfPool::CreateUI(int _id, const glm::vec3& startPos, engine::GameObject* endPos, int count, double _num,
                      std::function<void()> ac) {
    if (count <= 0) return;
    const double share = _num / count;
    const bool big = count == 30;
    // Only x and y of the end object count; depth is fixed at -1. With no end object the coins
    // return to the start values.
    const glm::vec3 target = endPos ? glm::vec3(glm::vec2(endPos->transform().position()), -1.0f) : startPos;
    for (int i = 0; i < count; ++i) {
        EfItem* coin = TakeUnit(_id, nullptr);
        if (!coin) return;
        engine::Transform& t = coin->transform();
        t.SetLocalPosition(startPos);
        t.SetLocalScale(glm::vec3(1.0f));
        t.SetLocalRotation(glm::quat(1, 0, 0, 0));
        coin->Init(_id, 0, false);
        if (_id != kUICoin) continue;
        const float angle = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / static_cast<float>(count);
        const float r = big ? engine::Random::Range(1.0f, 2.0f) : engine::Random::Range(0.5f, 1.2f);
        const glm::vec3 ring = startPos + glm::vec3(r * std::sin(angle), r * std::cos(angle), 0.0f);
        coin->goTime = false;  // it ends on arrival, never half way
        coin->spinSpeed = 180.0f / engine::Random::Range(0.25f, 0.35f);
        coin->tweens().push_back(
            engine::ScaleTo(t, big ? 2.0f : 1.0f, 0.5f).SetRealTime().SetTarget(coin->gameObject()));
        // Drawn per coin to spread the arrivals: after the 0.33 s ring move, a small burst lands
        // between 0.88 and 1.38 s.
        const float flight = big ? engine::Random::Range(0.6f, 1.05f) : engine::Random::Range(0.55f, 1.05f);
        auto arrive = [this, coin, endPos, share, ac, target] {
            (void)target;
            // The flag is shared by all bursts of the pool, so coins landing during the 0.2 s
            // pulse do not start a second scale on the same object.
            if (endPos && !pulsing_) {
                pulsing_ = true;
                engine::ScaleTo(endPos->transform(), 1.5f, 0.1f).SetRealTime().OnComplete([this, endPos] {
                    engine::ScaleTo(endPos->transform(), 1.0f, 0.1f).SetRealTime().OnComplete([this] {
                        pulsing_ = false;
                    });
                });
            }
            if (coin->index == kUICoin) {
                if (SoundManager* s = SoundManager::instance()) s->Play(Enums::SoundId::Coin);
                // Paid straight into the save record, one share per landing, so the total grows
                // coin by coin.
                AppData::instance().moneyNum += share;
            }
            if (ac) ac();
            coin->End();
        };
        auto ringMove = engine::LocalMoveTo(t, ring, 0.33f).SetRealTime().SetTarget(coin->gameObject());
        // The flight starts only once the ring is reached. It joins the coin's tweens so that End
        // or a disable also stops it, and with it the payment.
        ringMove.OnComplete([coin, target, flight, arrive] {
            coin->tweens().push_back(engine::MoveTo(coin->transform(), target, flight)
                                         .SetRealTime()
                                         .SetEase(engine::Ease::InSine)
                                         .SetTarget(coin->gameObject())
                                         .OnComplete(arrive));
        });
        coin->tweens().push_back(ringMove);
    }
}
