// SPDX-License-Identifier: MIT
#include "platform/scene/World.h"

int main() {
    engine::World world;
    world.Run(1);
    return 0;
}
