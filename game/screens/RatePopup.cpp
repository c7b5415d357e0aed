/*
 * Registers the "Rate" popup and builds its card with three ways out: yes, no and close. Each
 * listener first calls its own method on the Rate component, then yes() or No(), and closes the
 * popup last. The application id travels from registration through the template into that
 * component.
 */
#include "game/screens/RatePopup.hpp"

#include "engine/core/Assets.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "engine/ui/Text.hpp"
#include "game/meta/Rate.hpp"
#include "game/screens/UiBuild.hpp"
#include "game/services/Labels.hpp"

using namespace engine;
using namespace uibuild;

namespace {

void BuildRate(GameObject& root, const std::string& applicationId) {
    PopupBackdrop(root);
    Rate& rate = root.AddComponent<Rate>();
    rate.applicationId = applicationId;
    GameObject& card = PopupCard(root, 500, 900);
    Label(Box(card, "title", 130, 30, 680, 220), "Enjoying the game?", 68, labels::kRateTitle);
    engine::Button& close = CloseControl(card);
    // The stars are plain pictures without listeners. They start at 170, 290, 410, 530 and 650, so
    // the row ends at 760.
    for (int k = 0; k < 5; ++k)
        PictureBox(card, "star", "ui_star", 170.0f + 120.0f * static_cast<float>(k), 270, 110, 110);
    Ink(Box(card, "text", 40, 400, 860, 100), "Rate us 5 stars!", 60, labels::kRateText);

    engine::Button& yes = uibuild::Button(card, "yes", 120, 540, 700, 160, kBrandPink, "Rate Now",
                                          labels::kRateYes, 70);
    engine::Button& no =
        uibuild::Button(card, "no", 220, 740, 500, 120, kPopupGrey, "Not Now", labels::kRateNo, 56);
    // Each answer closes the prompt; close goes on the way no does.
    yes.AddListener([&rate, &root] {
        // Rate sits on the root being closed, so its calls come before ClosePopup here and in the
        // other two listeners.
        rate.rateYes();
        rate.yes();
        ClosePopup(root);
    });
    no.AddListener([&rate, &root] {
        rate.rateNo();
        rate.No();
        ClosePopup(root);
    });
    close.AddListener([&rate, &root] {
        rate.rateClose();
        rate.No();
        ClosePopup(root);
    });
    // Passes no and not close, so refusing by key is counted through rateNo.
    PopupKeys(root, &yes, &no);
}

}  // namespace

void RegisterRatePopup(const std::string& applicationId) {
    // The id is captured by value: the parameter is a reference, and the builder may run long
    // after this call has returned.
    PopupRegistry::Register("Rate", Template{"Rate", [applicationId](GameObject& root) {
                                                 BuildRate(root, applicationId);
                                             }});
}
