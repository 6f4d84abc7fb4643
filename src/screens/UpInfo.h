// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

namespace engine {
class Animation;
class GameObject;
class Text;
}  // namespace engine

// The widgets and last shown values of the home screen's upgrade panel for attack, health
// and offline income. Each button list holds the pay button (entry 0, shown when the money
// suffices) and the video button (entry 1). A plain record owned by the home layer.
class UpInfo {
public:
    engine::Text* nowAtk = nullptr;
    engine::Text* addAtk = nullptr;
    engine::Text* upAtkMoneyText = nullptr;
    int upAtkMoney = 0;
    std::vector<engine::GameObject*> upAtkBtnList;
    int _atkLv = 0;

    engine::Text* nowHp = nullptr;
    engine::Text* addHp = nullptr;
    engine::Text* upHpMoneyText = nullptr;
    int upHpMoney = 0;
    std::vector<engine::GameObject*> upHpBtnList;
    int _hpLv = 0;

    engine::Text* nowOffLine = nullptr;
    std::vector<engine::GameObject*> upOffLineBtnList;
    engine::Text* upOffLineMoneyText = nullptr;
    int upOffLineMoney = 0;
    int _offLineLv = 0;

    engine::Animation* upAnim = nullptr;

    // The price of the next level from level `lv`: trunc((basicUp * lv + 1) * 100), in
    // single precision as the tuning is.
    static int Cost(float basicUp, int lv);
    // The value at level `lv`: trunc((add * lv + 1) * basic).
    static int Value(float add, int basic, int lv);
    // What the next level adds to Value(add, basic, lv).
    static int Gain(float add, int basic, int lv);
};
