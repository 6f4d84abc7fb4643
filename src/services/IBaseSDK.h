// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "core/Enums.h"

// A platform bridge behind SDKControl: shows ads and toasts through the native SDK of the
// device. One per SDKControl, for as long as it lives.
class IBaseSDK {
public:
    virtual ~IBaseSDK() = default;
    virtual void ShowAd(AdType adType, const std::string& adId) = 0;
    virtual void ShowToast(const std::string& msg, float time) = 0;
    // False when the bridge found no native SDK: nothing it is asked to show will ever
    // appear or report back.
    virtual bool available() const = 0;
};
