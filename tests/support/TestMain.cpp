// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/log/Log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    engine::SetLogLevel("error");
    return RUN_ALL_TESTS();
}
