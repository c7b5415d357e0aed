/*
 * Builds the lucky wheel popup and the sparkle that flies with a prize, each through a builder
 * that fills the root object it is given. The Spin component on the popup's root is the
 * controller: BuildWheel creates the disc, the prize pictures, the text and the buttons and stores
 * what Spin needs in it, while WheelFaces follows the same disc to keep the prizes on their
 * sectors. RegisterWheelPopup has to run before the popup can be found under the name "Spin".
 */
#include "game/screens/WheelPopup.hpp"

#include <string>

#include "engine/core/Assets.hpp"
#include "engine/core/Scene.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiParticles.hpp"
#include "game/meta/Spin.hpp"
#include "game/scene/art/WheelPainter.hpp"
#include "game/screens/UiBuild.hpp"
#include "game/screens/WheelFaces.hpp"
#include "game/services/Labels.hpp"
#include "game/services/RtlLayout.hpp"

using namespace engine;
using namespace uibuild;

namespace {

void BuildWheel(GameObject& root) {
    AssetLibrary& art = AssetLibrary::Global();
    PopupBackdrop(root);
    Spin& wheel = root.AddComponent<Spin>();

    GameObject& card = PopupCard(root, 240, 1440);
    Label(Box(card, "title", 150, 30, 640, 150), "Lucky Wheel", 96, labels::kLuckyWheel);

    // The disc turns, its prizes ride on it upright, and the pointer above it stays.
    constexpr float kDisc = 760;
    Image& disc = PictureBox(card, "wheel", "wheel_disc", 90, 200, kDisc, kDisc);
    wheel.spin = &disc.gameObject();
    wheel.midPosition = &Box(card, "mid", 420, 530, 100, 100);
    // A zero-sized box at the disc's centre, (90 + 380, 200 + 380) = (470, 580) in the card, so
    // the pictures' positions count from the hub. It is a sibling of the disc, not its child: the
    // turn reaches the pictures only through WheelFaces, which moves them without tilting them.
    auto& faces = Box(card, "prizes", 90 + kDisc / 2, 200 + kDisc / 2, 0, 0)
                      .AddComponent<WheelFaces>();
    faces.disc = wheel.spin;
    faces.radius = kDisc * game::art::kWheelPrizeDistance;
    for (std::size_t i = 0; i < Spin::kPrizes.size(); ++i) {
        const std::string name = "wheel_prize_" + std::to_string(i);
        // One index ties sprite, picture and angle together, so entry i of `sprites` has to stay
        // the picture of Spin::kPrizes[i].
        wheel.sprites.push_back(art.FindSprite(name));
        const float side = kDisc * game::art::kWheelPrizeSide;
        GameObject& face = faces.gameObject().scene().CreateObject(name, &faces.gameObject());
        face.AddComponent<RectTransform>().Centered(side, side);
        auto& picture = face.AddComponent<Image>();
        picture.sprite = wheel.sprites.back();
        picture.preserveAspect = true;
        picture.raycastTarget = false;
        // With the disc unturned, an angle of 90 puts the picture `radius` to the right of the
        // hub.
        faces.faces.push_back({&face, Spin::kPrizes[i].angle});
    }
    PictureBox(card, "pointer", "wheel_pointer", 410, 160, 120, 120);

    // Starts empty and without a label key, so no localizing replaces the text written to it
    // later.
    wheel.timesText = &Ink(Box(card, "times", 40, 1000, 860, 100), "", 54);

    engine::Button& roll =
        uibuild::Button(card, "roll", 170, 1160, 600, 180, kBrandViolet, "Spin", labels::kSpin, 80);
    Badge(roll.gameObject(), labels::kVideo, 200);
    roll.AddListener([&wheel] { wheel.SpinRoll(); });
    wheel.roll = &roll;

    GameObject& closeObj = Box(card, "close", 820, 20, 110, 110);
    auto& closeFace = closeObj.AddComponent<Image>();
    closeFace.sprite = art.FindSprite("ui_close");
    closeFace.preserveAspect = true;
    engine::Button& close = closeObj.AddComponent<engine::Button>();
    close.AddListener([&root] { ClosePopup(root); });
    wheel.closeButton = &closeObj;
    // Right to left, the close control sits top left, as on the house ads.
    card.AddComponent<RtlLayout>().mirrored = {closeObj.GetComponent<RectTransform>()};

    PopupKeys(root, &roll, &close);
}

void BuildSparkle(GameObject& root) {
    root.AddComponent<RectTransform>().Centered(60, 60);
    auto& ps = root.AddComponent<ParticleSystem>();
    // On the canvas the units are canvas units and the spray's "up" points down the
    // screen: sparks falling from the flying prize.
    ps.burst = 14;
    ps.rate = 40;
    ps.duration = 1.0f;
    ps.lifetime = 0.5f;
    ps.speed = 220;
    ps.spread = 1.0f;
    ps.size = 16;
    // Without gravity a spark drifts about 220 * 0.5 = 110 units before it dies.
    ps.gravityScale = 0;
    ps.color = Color::Hex(0xFFE27A);
    auto& look = root.AddComponent<UiParticles>();
    look.system = &ps;
    look.raycastTarget = false;
}

}  // namespace

void RegisterWheelPopup() {
    PopupRegistry::Register("Spin", Template{"Spin", BuildWheel});
}

Template WheelSparkle() {
    return Template{"spinVFX", BuildSparkle};
}
