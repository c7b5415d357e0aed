#include "game/screens/MatchScreen.hpp"

#include <SDL_keycode.h>

#include "engine/core/Assets.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/DialogKeys.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiRoot.hpp"
#include "engine/ui/View.hpp"
#include "game/data/UIManager.hpp"
#include "game/match/Broad.hpp"
#include "game/match/ChoiceCards.hpp"
#include "game/match/Game.hpp"
#include "game/match/YouMarker.hpp"
#include "game/screens/BuildOnFirstShow.hpp"
#include "game/screens/UiBuild.hpp"
#include "game/services/Labels.hpp"
#include "game/services/LocalizedText.hpp"
#include "game/services/RtlLayout.hpp"

namespace {

using engine::Color;
using engine::GameObject;

using uibuild::Box;
using uibuild::Picture;

engine::Image& Panel(GameObject& object, Color color, float radius = 28) {
    auto& image = object.AddComponent<engine::Image>();
    image.color = color;
    image.cornerRadius = radius;
    return image;
}

engine::Text& Label(GameObject& object, float size, engine::Text::Align align) {
    auto& text = object.AddComponent<engine::Text>();
    text.fontSize = size;
    text.align = align;
    return text;
}

const Color kPanel(60, 24, 92, 200);

// A running total under its localized caption; returns the total's label.
engine::Text& ScoreBadge(GameObject& parent, const char* name, float x, const char* caption) {
    GameObject& badge = Box(parent, name, x, 100, 240, 170);
    Panel(badge, kPanel).raycastTarget = false;
    GameObject& title = Box(badge, "Caption", 0, 8, 240, 50);
    Label(title, 38, engine::Text::Align::Center);
    title.AddComponent<LocalizedText>().label = caption;
    return Label(Box(badge, "Total", 0, 56, 240, 106), 76, engine::Text::Align::Center);
}
// The choice panel hides whatever ground runs under it, checkered or striped: it reads
// the same on every level.
const Color kChoicePanel(60, 24, 92);
const Color kChosenRing = Color::Hex(0xFF2E88);
// The player's pink (the "You" tag's) and the rival's violet, naming a contestant.
const Color kPlayerTag = kChosenRing;
const Color kRivalTag = Color::Hex(0x8B5CF6);
const Color kCard = ChoiceCards::kFace;
const Color kBarBack(40, 16, 60, 180);
const Color kBarFill = Color::Hex(0xFF5FA2);

}  // namespace

MatchView BuildMatchView(GameObject& gameView, engine::ParticleSystem* playerScoreEffect,
                         engine::ParticleSystem* npcScoreEffect, float maxTime) {
    engine::Scene::BuildScope build(gameView.scene());
    MatchView view;
    Game& game = gameView.AddComponent<Game>();
    view.game = &game;
    game.maxTime = maxTime;
    game.PlayerPS = playerScoreEffect;
    game.NpcPS = npcScoreEffect;

    // HUD, on a band of its own: nothing of the world is ever seen behind the totals.
    Panel(Box(gameView, "HudBand", 0, -60, 1080, 360), kChoicePanel, 48).raycastTarget = false;
    game.levelTitle =
        &Label(Box(gameView, "levelTitle", 290, 120, 500, 100), 64, engine::Text::Align::Center);
    // The player walks on the right of the picture, the rival on the left: the totals
    // keep those sides in Arabic too.
    game.NpcScore = &ScoreBadge(gameView, "NpcScoreBadge", 40, labels::kRival);
    game.PlayerScore = &ScoreBadge(gameView, "PlayerScoreBadge", 800, labels::kYou);

    // The "You" tag over the player's model, under the choice panel.
    GameObject& marker = Box(gameView, "YouMarker", 0, 0, 1080, 1920);
    auto& you = marker.AddComponent<YouMarker>();
    GameObject& tag = Box(marker, "YouTag", 0, 0, 180, 84);
    Panel(tag, kPlayerTag, 42).raycastTarget = false;
    Label(Box(tag, "Text", 0, 4, 180, 76), 48, engine::Text::Align::Center)
        .gameObject()
        .AddComponent<LocalizedText>()
        .label = labels::kYou;
    tag.SetActive(false);
    you.tag = &tag;
    you.hudBottom = 300;

    // The choice panel, clear of the banner strip along the bottom.
    GameObject& choice = Box(gameView, "Choice", 30, 1040, 1020, 720);
    view.choice = &choice;
    auto& back = Panel(choice, kChoicePanel, 40);
    back.sprite = Picture("ui_panel");
    game.TitleIcon = &Box(choice, "TitleIcon", 40, 30, 140, 140).AddComponent<engine::Image>();
    game.TitleIcon->preserveAspect = true;
    game.TitleIcon->raycastTarget = false;
    game.Title = &Label(Box(choice, "Title", 200, 30, 780, 140), 64, engine::Text::Align::Left);
    // Arabic reads from the right: the theme's icon leads there, its name beside it.
    auto& rtl = choice.AddComponent<RtlLayout>();
    rtl.mirrored = {game.TitleIcon->GetComponent<engine::RectTransform>(),
                    game.Title->GetComponent<engine::RectTransform>()};
    rtl.aligned = {game.Title};

    // The cards keep the order of the gate sign's pictures (and of the keys 1 to 3) in
    // every language.
    auto& looks = choice.AddComponent<ChoiceCards>();
    looks.game = &game;
    for (std::size_t k = 0; k < 3; ++k) {
        static const char* const kNames[] = {"Option1", "Option2", "Option3"};
        const float x = 30 + 330.0f * static_cast<float>(k);
        GameObject& ring = Box(choice, "ChosenRing", x - 14, 186, 328, 408);
        Panel(ring, kChosenRing, 44).raycastTarget = false;
        ring.SetActive(false);
        looks.rings[k] = &ring;
        GameObject& card = Box(choice, kNames[k], x, 200, 300, 380);
        auto& cardImage = Panel(card, kCard, 32);
        cardImage.sprite = Picture("piece_backdrop");
        cardImage.shadow = true;
        looks.faces[k] = &cardImage;
        auto& button = card.AddComponent<engine::Button>();
        view.options[k] = &button;
        looks.buttons[k] = &button;
        button.AddListener([&looks, k] { looks.Pick(k); });
        auto& icon = Box(card, "Icon", 20, 40, 260, 300).AddComponent<engine::Image>();
        icon.preserveAspect = true;
        icon.raycastTarget = false;
        game.Images.push_back(&icon);
    }
    // At each gate the keys' and pads' focus starts on the first card the reader meets.
    // The reading direction is known once the language table is up, after the build.
    auto* keys = gameView.GetComponent<engine::DialogKeys>();
    if (!keys) keys = &gameView.AddComponent<engine::DialogKeys>();
    gameView.AddComponent<BuildOnFirstShow>().build = [keys, cards = view.options](GameObject&) {
        keys->firstFocus = cards[RtlLayout::RightToLeft() ? 2 : 0];
    };
    view.options[0]->AddListener([&game] { game.Click1(); });
    view.options[1]->AddListener([&game] { game.Click2(); });
    view.options[2]->AddListener([&game] { game.Click3(); });
    game.onClose = [] {
        if (UIManager::instance) UIManager::instance->HideC();
    };

    GameObject& bar = Box(choice, "TimeBar", 40, 620, 940, 48);
    Panel(bar, kBarBack, 24).raycastTarget = false;
    auto& line = Panel(Box(bar, "Line", 0, 0, 940, 48), kBarFill, 24);
    line.fillMethod = engine::Image::Fill::Horizontal;
    line.raycastTarget = false;
    game.Line = &line;
    // The time runs out towards where the reader starts.
    rtl.filled = {&line};

    choice.SetActive(false);
    RegisterBroadPopup();
    return view;
}

uibuild::ScreenKeys MatchKeys(const MatchView& view) {
    const std::array<engine::Button*, 3> cards = view.options;
    return [cards](engine::UiRoot& ui, std::int32_t key) {
        engine::Button* card = nullptr;
        if (key >= SDLK_1 && key <= SDLK_3) card = cards[static_cast<std::size_t>(key - SDLK_1)];
        if (key >= SDLK_KP_1 && key <= SDLK_KP_3)
            card = cards[static_cast<std::size_t>(key - SDLK_KP_1)];
        if (card) ui.TapButton(*card);
        return card != nullptr;
    };
}

void RegisterBroadPopup() {
    engine::PopupRegistry::Register(
        "Broad",
        engine::Template{"Broad", [](GameObject& root) {
                             // The board controller finds its popup when it wakes.
                             root.AddComponent<engine::Popup>();
                             root.AddComponent<engine::RectTransform>().Stretch();
                             auto& board = root.AddComponent<Broad>();

                             // In the sky band between the HUD and the models' heads,
                             // which the score view keeps free.
                             GameObject& panel = Box(root, "Panel", 90, 310, 900, 340);
                             Panel(panel, kPanel, 44).raycastTarget = false;
                             // "Judges", then whose marks these are, on a tag in that
                             // contestant's colour.
                             GameObject& heading = Box(panel, "Heading", 50, 12, 440, 88);
                             auto& title = Label(heading, 58, engine::Text::Align::Left);
                             heading.AddComponent<LocalizedText>().label = labels::kJudges;
                             GameObject& tag = Box(panel, "Whose", 510, 18, 340, 76);
                             board.nameTag = &Panel(tag, kRivalTag, 38);
                             board.nameTag->raycastTarget = false;
                             board.playerColor = kPlayerTag;
                             board.rivalColor = kRivalTag;
                             GameObject& name = Box(tag, "Name", 0, 2, 340, 72);
                             Label(name, 46, engine::Text::Align::Center);
                             board.name = &name.AddComponent<LocalizedText>();

                             // The judges are read in turn: from the right in Arabic.
                             auto& rtl = panel.AddComponent<RtlLayout>();
                             rtl.mirrored = {heading.GetComponent<engine::RectTransform>(),
                                             tag.GetComponent<engine::RectTransform>()};
                             rtl.aligned = {&title};
                             for (std::size_t i = 0; i < 3; ++i) {
                                 static const char* const kNames[] = {"Mark1", "Mark2", "Mark3"};
                                 GameObject& tile =
                                     Box(panel, kNames[i], 60 + 270.0f * static_cast<float>(i), 100,
                                         240, 220);
                                 auto& image = Panel(tile, kCard, 32);
                                 image.sprite = Picture("ui_prize_tile");
                                 image.raycastTarget = false;
                                 auto& mark = Label(Box(tile, "Text", 0, 0, 240, 220), 130,
                                                    engine::Text::Align::Center);
                                 board.texts.push_back(&mark);
                                 rtl.mirrored.push_back(tile.GetComponent<engine::RectTransform>());
                             }
                         }});
}
