// SPDX-License-Identifier: MIT
#include "platform/ui/TextPreparation.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace engine {

void TextPreparation::Add(Transform& root) {
    for (Text* text : root.gameObject().GetComponentsInChildren<Text>(true)) queue_.emplace_back(text);
}

bool TextPreparation::Step() {
    int glyphs = 0, texts = 0;
    while (!queue_.empty() && (texts == 0 || (glyphs < glyphsPerFrame && texts < textsPerFrame))) {
        Text* text = queue_.front().Get();
        queue_.pop_front();
        if (!text || text->IsDestroying()) continue;
        glyphs += text->Prepare();
        ++texts;
    }
    return !queue_.empty();
}

void TextPreparation::LateUpdate() {
    if (!Step()) SetEnabled(false);
}

}  // namespace engine
