/*
 * Registers the "so" popup and holds the function that builds its content on a given root. The
 * SpecialOffer component sits on that root and receives pointers to the piece's picture, the price
 * label and the claim button. Claiming is left wholly to that component, while the close control
 * closes the popup directly.
 */
#include "game/screens/OfferPopup.hpp"

#include "engine/core/Assets.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "engine/ui/Text.hpp"
#include "game/meta/SpecialOffer.hpp"
#include "game/screens/UiBuild.hpp"
#include "game/services/Labels.hpp"

using namespace engine;
using namespace uibuild;

namespace {

void BuildSpecialOffer(GameObject& root) {
    PopupBackdrop(root);
    SpecialOffer& offer = root.AddComponent<SpecialOffer>();
    GameObject& card = PopupCard(root, 360, 1200);
    Label(Box(card, "title", 130, 30, 680, 150), "Special Offer", 96, labels::kSpecialOffer);
    engine::Button& close = CloseControl(card);
    close.AddListener([&root] { ClosePopup(root); });

    PictureBox(card, "backdrop", "piece_backdrop", 250, 190, 440, 440);
    // Centred on the backdrop with 30 to spare on every side: (440 - 380) / 2 = 30, hence 280 and
    // 220. It shares the backdrop's sprite until something sets another through offer.cloth.
    offer.cloth = &PictureBox(card, "piece", "piece_backdrop", 280, 220, 380, 380);
    // What the piece would cost in diamonds; the video makes it free.
    GameObject& price = Box(card, "price", 290, 660, 360, 120);
    Panel(price, Color(60, 24, 92, 220), 60, false).raycastTarget = false;
    Image& diamond = PictureBox(price, "diamond", "ui_diamond", 24, 10, 100, 100);
    offer.money = &Label(Box(price, "amount", 130, 0, 210, 120), "1500", 64);
    MirrorInArabic(price, {&diamond.gameObject(), &offer.money->gameObject()});
    Ink(Box(card, "hint", 50, 800, 840, 130), "Watch a video to get it free!", 52,
        labels::kWatchVideoFree);

    offer.claim = &uibuild::Button(card, "claim", 170, 980, 600, 170, kBrandViolet, "Free",
                                   labels::kFree, 80);
    Badge(offer.claim->gameObject(), labels::kVideo, 200);
    offer.claim->AddListener([&offer] { offer.Cliam(); });
    PopupKeys(root, offer.claim, &close);
}

}  // namespace

void RegisterOfferPopup() {
    // Hands over the builder without calling it, so no object is created at registration.
    PopupRegistry::Register("so", Template{"so", BuildSpecialOffer});
}
