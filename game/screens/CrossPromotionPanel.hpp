#pragma once

namespace engine {
class GameObject;
}
struct DeploymentSettings;
class UIAds;

// The cross-promotion panel on the main menu, left of centre below the title where no
// menu control sits: a picture, a second picture for three-part campaigns, and a
// call-to-action button; the whole panel is one tap target. It is built inactive when
// the deployment names no ad server, so the menu then looks as it always did.
UIAds& BuildCrossPromotionPanel(engine::GameObject& menuRoot, const DeploymentSettings& settings);

// The scene's VonuManager, holding the app id to advertise under.
void BuildVonuManager(engine::GameObject& object, const DeploymentSettings& settings);
