// SPDX-License-Identifier: MIT
#include "app/ScreenTable.h"

#include "run/RunDlg.h"
#include "screens/AddMoneyDlg.h"
#include "screens/ExitDlg.h"
#include "screens/GameLayer.h"
#include "screens/MainLayer.h"
#include "screens/NoticeDlg.h"
#include "screens/OffLineDlg.h"
#include "screens/RankDlg.h"
#include "screens/ReadyDlg.h"
#include "screens/ResultDlg.h"
#include "screens/ReviveDlg.h"
#include "screens/RewardDlg.h"
#include "screens/SignInDlg.h"
#include "screens/SkinDlg.h"
#include "screens/StopDlg.h"
#include "screens/TipDlg.h"
#include "screens/TopLevelsDlg.h"
#include "screens/UpLvDlg.h"
#include "ui/InterfaceBuilder.h"
#include "ui/ScreenCatalog.h"
#include "ui/ScreenPanel.h"

namespace game {

// Fills the screen catalog with one template per dialog and layer, each under its class name, and
// then has the interface built. BuildScreens is the way in and keeps that order; the templates
// reach the builder through the catalog, since it is handed only the world.
void RegisterScreens() {
    // The order is the order of the screens under their roots until one is shown.
    ScreenCatalog::Register("RunDlg", RunDlg::Template());
    // From here on the names run alphabetically; only RunDlg stands outside that order, at the
    // front.
    ScreenCatalog::Register("AddMoneyDlg", AddMoneyDlg::Template());
    ScreenCatalog::Register("ExitDlg", ExitDlg::Template());
    // This class and UpLvDlg go through the generic ScreenTemplate, which takes the class, its
    // name and its id; the others supply a Template() of their own.
    ScreenCatalog::Register("GameLayer", ScreenTemplate<GameLayer>("GameLayer", Enums::LayerId::GameLayer));
    ScreenCatalog::Register("MainLayer", MainLayer::Template());
    ScreenCatalog::Register("NoticeDlg", NoticeDlg::Template());
    ScreenCatalog::Register("OffLineDlg", OffLineDlg::Template());
    ScreenCatalog::Register("RankDlg", RankDlg::Template());
    ScreenCatalog::Register("ReadyDlg", ReadyDlg::Template());
    ScreenCatalog::Register("ResultDlg", ResultDlg::Template());
    ScreenCatalog::Register("ReviveDlg", ReviveDlg::Template());
    ScreenCatalog::Register("RewardDlg", RewardDlg::Template());
    ScreenCatalog::Register("SignInDlg", SignInDlg::Template());
    ScreenCatalog::Register("SkinDlg", SkinDlg::Template());
    ScreenCatalog::Register("StopDlg", StopDlg::Template());
    ScreenCatalog::Register("TipDlg", TipDlg::Template());
    ScreenCatalog::Register("TopLevelsDlg", TopLevelsDlg::Template());
    // A dialog takes its id from DlgId, where GameLayer above takes one from LayerId.
    ScreenCatalog::Register("UpLvDlg", ScreenTemplate<UpLvDlg>("UpLvDlg", Enums::DlgId::UpLvDlg));
}

UIManager& BuildScreens(engine::World& world) {
    // Has to run before the build, and runs again each time the game scene is built.
    RegisterScreens();
    return BuildInterface(world);
}

}  // namespace game
