/*
 * Builds the main menu's cross-promotion panel and the VonuManager component. The panel is one
 * button with two pictures and a caption inside; UIAds receives the widgets it fills and the
 * server settings, while UIAdsMotion receives the objects it moves, and both share one Animator.
 * The objects are created first because the two components are wired with pointers to them.
 */
#include "game/screens/CrossPromotionPanel.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Assets.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/screens/UiBuild.hpp"
#include "game/services/DeploymentSettings.hpp"
#include "game/services/Labels.hpp"
#include "game/services/UIAds.hpp"
#include "game/services/UIAdsMotion.hpp"
#include "game/services/VonuManager.hpp"

using namespace engine;
using namespace uibuild;

namespace {
constexpr float kX = 40, kY = 470, kW = 300, kH = 420;
const Color kFrame(255, 255, 255, 215);
const Color kCta = Color::Hex(0x8B5CF6);

// Takes a top-left position inside the panel and turns it into an offset between centres. The 260
// x 260 icon at (20, 20) becomes x = 20 - 150 + 130 = 0 and y = 20 - 210 + 130 = -60.
GameObject& Centered(GameObject& parent, const char* name, float w, float h, float x, float y) {
    GameObject& o = parent.scene().CreateObject(name, &parent);
    o.AddComponent<RectTransform>().Centered(w, h, x - kW / 2 + w / 2, y - kH / 2 + h / 2);
    return o;
}
}  // namespace

UIAds& BuildCrossPromotionPanel(GameObject& menuRoot, const DeploymentSettings& settings) {
    GameObject& root = Box(menuRoot, "VonuAds", kX, kY, kW, kH);
    Panel(root, kFrame, 40);
    auto& button = root.AddComponent<engine::Button>();
    auto& animator = root.AddComponent<Animator>();
    GameObject& content = Fill(root, "content");

    const Sprite* placeholder = AssetLibrary::Global().FindSprite("ui_prize_tile");
    GameObject& icon = Centered(content, "icon", 260, 260, 20, 20);
    auto& iconImage = icon.AddComponent<Image>();
    iconImage.sprite = placeholder;
    iconImage.preserveAspect = true;
    iconImage.raycastTarget = false;
    // Created after the icon and overlapping its lower right part, from 160 to 280 across and 170
    // to 280 down.
    GameObject& vice = Centered(content, "vice", 130, 130, 160, 170);
    auto& viceImage = vice.AddComponent<Image>();
    viceImage.sprite = placeholder;
    viceImage.preserveAspect = true;
    viceImage.raycastTarget = false;
    GameObject& cta = Centered(content, "cta", 260, 100, 20, 300);
    // The inner graphics take no raycasts, so a tap on them reaches the button on the root.
    Panel(cta, kCta, 40, false).raycastTarget = false;
    GameObject& caption = Fill(cta, "caption");
    Text& ctaText = Label(caption, "Play", 60, labels::kPlay);

    auto& ads = root.AddComponent<UIAds>();
    ads.animator = &animator;
    ads.iconImage = &iconImage;
    ads.viceIconImage = &viceImage;
    ads.defaultSprite = placeholder;
    ads.ctaText = &ctaText;
    ads.button = &button;
    ads.serverAddress = settings.crossPromotionAddress;
    ads.publisherId = settings.crossPromotionPublisherId;

    auto& motion = root.AddComponent<UIAdsMotion>();
    motion.animator = &animator;
    motion.content = &root;
    motion.tile = &root;
    motion.icon = &icon;
    motion.vice = &vice;
    motion.cta = &cta;

    // Done last, once everything is wired, so the caller gets a complete UIAds even when the panel
    // is inactive.
    if (settings.crossPromotionAddress.empty()) root.SetActive(false);
    return ads;
}

void BuildVonuManager(GameObject& object, const DeploymentSettings& settings) {
    object.AddComponent<VonuManager>().appId = settings.crossPromotionAppId;
}
