#pragma once
// The one shared game-state record, created on first use and kept for the
// whole run. Only Select_Packet and b_ExitDialogEnable are used; the rest are
// kept as the record declares them.
#include <string>

#include "platform/core/math.h"
#include "platform/core/object_ref.h"
#include "platform/core/registry.h"

struct GameManager {
    static GameManager& Instance();
    // The fields the game uses, as statics of the record "GameManager", so a
    // play script can read and set them (expect / set static).
    static void describe(eng::Describer<GameManager>& d);

    int Select_Packet = 1;
    bool b_ExitDialogEnable = false;
    // The only flag that starts true.
    bool CoinStamp = true;
    // These selections start at 1, while the ones further down start at 0.
    int i_TruckNo = 1, i_SelectedCar = 1, i_SelectedColor = 1, i_SelectedTyre = 1;
    int i_TruckColorNo = 3;
    eng::Vec3 v_LastPosition{0, 0, 0}, v_CurrentPosition{0, 0, 0};
    std::string s_DialogObjectName;
    int CoinMaking = 0, CoinWrap = 0, CoinStamping = 0, CoinPack = 0, Boxing = 0, i_SelectedSticker = 0,
        i_SelectedAddon = 0, i_SelectedLight = 0, i_SelectedSmiley = 0, i_SelectedBg = 0;
    float f_StickerX = 0, f_StickerY = 0, f_SmileyX = 0, f_SmileyY = 0, f_AddonX = 0, f_AddonY = 0,
          f_SoapDummyValue = 0, f_ShowerDummyValue = 0;
    bool b_FirstTimeGame = false, b_IsFirstTime = false, b_ratingDialogShown = false, b_OneDirtDone = false,
         b_TwoDirtDone = false, b_ThreeDirtDone = false, b_FourDirtDone = false, b_FiveDirtDone = false,
         b_SixDirtDone = false, b_DirstCompleted = false, b_FirstTyreDone = false, b_SecondTyreDone = false,
         b_ThirdTyreDone = false, b_AllTyreDone = false, b_SoapFirstPos = false, b_SoapCompleted = false,
         b_SoapUpdateStopper = false, b_WaterShowerDone = false, b_WaterShowerFirst = false,
         b_WaterCompleted = false, b_TowelDone = false, b_TowelCompleted = false, b_ShinerDone = false,
         b_ShinerCompleted = false, b_CrackFirstDone = false, b_CrackSecondDone = false, b_AllCrackDone = false,
         b_BtnEnabled = false, isCarrotEnabled = false;
    std::string texture, link, boolyesno;
    // Starts empty and, like the rest of the record, outlives the scene it was set in.
    eng::ObjectRef HandObject;
};
