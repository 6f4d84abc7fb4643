// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Enums.h"
#include "platform/scene/Behaviour.h"
#include "platform/sdk/MessageReceiver.h"
#include "services/AdPlacement.h"
#include "services/IBaseSDK.h"
#include "services/SDKSetting.h"
#include "services/StatisticsEvent.h"

// The game's one door to the native SDK: rewarded videos by placement with a completion
// callback, toasts, and the statistics and interstitial calls (empty here; the calls stay in
// place). The native side reports a video by the message "OnAdCallBack" ("true" in any
// letter case: watched) to the object named "SDKControl", which this component sits on.
// At most one video callback waits; a new request replaces it. One for the application
// run: Instance() makes it on an object kept across scene loads.
class SDKControl : public engine::Behaviour, public engine::MessageReceiver {
public:
    using VideoCallback = std::function<void(bool)>;

    // The one instance, made on first use (object "SDKControl", kept across loads).
    static SDKControl* Instance();
    // The instance if there is one, without making it.
    static SDKControl* sInstance() { return sInstance_.Get(); }

    std::unique_ptr<IBaseSDK> baseSDK;
    VideoCallback adCallBack;
    std::unique_ptr<SDKSetting> sdkSetting;
    bool sendBool = false;
    // True from a rewarded request the native SDK took until its report: the run, the
    // enemies, the timers and the revive countdown hold still meanwhile.
    bool videoAdPlayingBool = false;
    AdType mType = AdType::BANNER;
    std::int32_t showInieTime = 60;
    bool showInieTimeBool = false;
    std::int32_t showInieTime2 = 0;
    std::int32_t showInieTime3 = 0;
    bool showInieBool = false;
    bool loadAdBool = false;
    std::int32_t loadTime1 = 20;
    std::int32_t loadTime2 = 0;
    std::int32_t loadTime3 = 0;
    std::int32_t loadNum1 = 3;
    std::int32_t loadNum2 = 0;

    void ShowVideoAd(const std::string& placementId, VideoCallback callBack);
    void ShowVideoAd(game::AdPlacement placement, VideoCallback callBack);
    // The native side's report.
    void OnAdCallBack(const std::string& isSuccess);
    void ShowToast(const std::string& msg, float time);
    // Rewarded videos asked for here go the rewarded path with a placement of their own and
    // call back as ShowVideoAd does; other kinds (interstitials, banners) only log
    // "ShowAd:<type>".
    void ShowAd(AdType type, VideoCallback callBack, game::AdPlacement placement = game::AdPlacement::Video);

    // Statistics go nowhere yet; `statisticsListener` sees each call (tests, a later service).
    void DoStatisticsEvent(const std::string& id, const std::string& name, const nlohmann::ordered_json& value);
    void DoStatisticsEvent(const game::StatisticsEvent& event) { DoStatisticsEvent(event.id, event.name, event.value); }
    void DoStatisticsLevel(int level, SDKs::LevelStatus status);
    std::function<void(const game::StatisticsEvent&)> statisticsListener;
    std::function<void(int, SDKs::LevelStatus)> levelListener;

    bool OnMessage(std::string_view method, const std::string& text) override;

protected:
    void OnAttached() override;

private:
    static inline engine::Ref<SDKControl> sInstance_;
};
