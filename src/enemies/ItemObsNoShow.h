// SPDX-License-Identifier: MIT
#pragma once

#include "core/Enums.h"
#include "enemies/ItemObs0.h"
#include "enemies/ItemObs1.h"
#include "enemies/ItemObs2.h"
#include "platform/scene/Component.h"

// Marks where a level places an item-obstacle (blade, spikes or turn plate) and holds the
// settings of every kind; the piece reads the record of its own kind. A blade's shuttle
// end is a child of the marker. Never drawn; lives with the layout.
class ItemObsNoShow final : public engine::Component {
public:
    Enums::ItemObsType itemObsType = Enums::ItemObsType::ItemObs0;
    ItemObs0 itemObs0;
    ItemObs1 itemObs1;
    ItemObs2 itemObs2;
};
