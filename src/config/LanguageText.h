// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include "core/Enums.h"
#include "platform/scene/Behaviour.h"

// Puts the text of `textKey` into its object's label whenever the object is enabled, in
// the save record's language, so static interface texts come from the language table and
// not from code; while enabled it also refreshes on the bus's EventLanguageChange. A key
// without a text leaves the label as it is and logs a warning. Lives with its interface
// object.
class LanguageText : public engine::Behaviour {
public:
    Enums::TextKey textKey = Enums::TextKey::NO;

    // The text last put into the label (empty until then).
    const std::string& text() const { return text_; }
    // Looks the key up again and writes the label.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;

    // How a text reaches the label of an object: the object's engine::Text unless replaced.
    using LabelWriter = std::function<void(engine::GameObject& object, const std::string& text)>;
    static void SetLabelWriter(LabelWriter writer);
    // Where the language comes from: the save record unless replaced (tests).
    using LanguageSource = std::function<Enums::LanguageType()>;
    static void SetLanguageSource(LanguageSource source);

private:
    std::string text_;
};
