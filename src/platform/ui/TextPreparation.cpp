// SPDX-License-Identifier: MIT
#include "platform/ui/TextPreparation.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace engine {

// Add queues texts; PrepareAll drains the queue front to back, called directly or from LateUpdate.
void TextPreparation::Add(Transform& root) {
    for (Text* text : root.gameObject().GetComponentsInChildren<Text>(true)) queue_.emplace_back(text);
}

int TextPreparation::PrepareAll() {
    int glyphs = 0;
    for (; !queue_.empty(); queue_.pop_front())
        if (Text* text = queue_.front().Get(); text && !text->IsDestroying()) glyphs += text->Prepare();
    return glyphs;
}

void TextPreparation::LateUpdate() {
    PrepareAll();
    // Texts added after this wait until the behaviour is enabled again or PrepareAll is called
    // directly.
    SetEnabled(false);
}

}  // namespace engine
