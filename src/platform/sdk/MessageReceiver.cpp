// SPDX-License-Identifier: MIT
#include "platform/sdk/MessageReceiver.h"

#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace engine {

// Delivers a text to one object found by name, synchronously on the caller's thread. It gathers
// the receivers among the object's components, skipping those being destroyed, then calls each in
// component order.
bool SendMessageTo(std::string_view objectName, std::string_view method, const std::string& text) {
    GameObject* object = GameObject::Find(objectName);
    bool taken = false;
    if (object) {
        // Collected first: a receiver may add or remove components while it handles the text.
        std::vector<MessageReceiver*> receivers;
        for (const auto& component : object->components()) {
            if (component->IsDestroying()) continue;
            if (auto* receiver = dynamic_cast<MessageReceiver*>(component.get())) receivers.push_back(receiver);
        }
        // OnMessage stands left of the ||, so every receiver is called even after an earlier one
        // took the message.
        for (MessageReceiver* receiver : receivers) taken = receiver->OnMessage(method, text) || taken;
    }
    if (!taken)
        LogWarning(std::string("No receiver of ") + std::string(method) + " on an object named " +
                   std::string(objectName));
    return taken;
}

}  // namespace engine
