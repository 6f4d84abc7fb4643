// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "core/Enums.h"
#include "platform/scene/Prefab.h"
#include "ui/ScreenCatalog.h"

namespace engine {
class GameObject;
}

namespace game {

// The stand-in content every screen starts with until its own content is built: the
// screen's rectangle over the whole canvas and a title with its name; a dialog also gets a
// shade over what lies below and a centred panel, a layer stays see-through. Screens
// call it from their template.
void BuildScreenPanel(engine::GameObject& object, std::string_view title, bool dialog);

// The template of screen class Screen, known as `className`: an inactive object (screens
// start hidden, as registered ones do) with the stand-in panel and a Screen whose id is
// `id`.
template <class Screen, class Id>
engine::Prefab ScreenTemplate(std::string className, Id id) {
    engine::Prefab prefab;
    prefab.name = className;
    prefab.active = false;
    prefab.build = [id, title = std::move(className)](engine::GameObject& object) {
        BuildScreenPanel(object, title, std::is_same_v<Id, Enums::DlgId>);
        object.AddComponent<Screen>().id = id;
    };
    return prefab;
}

}  // namespace game
