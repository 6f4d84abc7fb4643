// SPDX-License-Identifier: MIT
#include "platform/web/BrowserPage.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, swipeblade_ended, (int code, const char* report), {
    Module.swipebladeEnded(code, UTF8ToString(report));
});
// clang-format on

namespace engine {

void BrowserPage::Ended(int exitCode, const std::string& reportFile) { swipeblade_ended(exitCode, reportFile.c_str()); }

}  // namespace engine
