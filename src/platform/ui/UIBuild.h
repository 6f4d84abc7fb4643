// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

class Button;
class Canvas;
class GameObject;
class Image;
class Text;
class Transform;
class World;

// Small builders for interface objects, so screens read as a list of what they hold.
// Every object gets a RectTransform; positions and sizes are in canvas units.
GameObject& CreateUIObject(World& world, std::string name, Transform* parent, glm::vec2 size = {100, 100},
                           glm::vec2 anchoredPosition = {0, 0});
// A root object with a canvas (720 x 1280 reference units).
Canvas& CreateCanvas(World& world, std::string name, int sortingOrder = 0);
Image& CreateImage(World& world, std::string name, Transform* parent, std::string_view sprite, glm::vec2 size,
                   glm::vec2 anchoredPosition = {0, 0});
Text& CreateText(World& world, std::string name, Transform* parent, std::string_view utf8, float fontSize,
                 glm::vec2 size, glm::vec2 anchoredPosition = {0, 0});
// An image with a button and a centred label child named "Text".
Button& CreateButton(World& world, std::string name, Transform* parent, std::string_view sprite, std::string_view label,
                     glm::vec2 size, glm::vec2 anchoredPosition = {0, 0});

}  // namespace engine
