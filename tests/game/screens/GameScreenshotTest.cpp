#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiRoot.hpp"
#include "engine/world/Figure.hpp"
#include "game/GameSceneEnvironment.hpp"
#include "game/match/Game.hpp"
#include "game/match/PlayerManager.hpp"

using namespace engine;

namespace {

// The real game scene drawn off screen at a quarter of the canvas (one pixel = four
// canvas units), stepped like the app steps it.
class GameScreenshot : public GameSceneEnvironment {
  protected:
    static constexpr int kW = 270, kH = 480;

    void Start(bool autoplay) {
        ASSERT_TRUE(OpenDisplay(kW, kH));
        platform::Options o;
        o.lang = "en";
        if (autoplay) {
            o.autoplay = 1;
            o.bot = platform::Options::Bot::Idle;
        }
        ASSERT_TRUE(Build(o));
    }
    // Steps without drawing, then draws one frame and reads it back.
    std::vector<std::uint32_t> FrameAfter(float seconds) {
        RunUndrawn(seconds);
        return DrawFrame();
    }
    static std::uint32_t At(const std::vector<std::uint32_t>& px, float cx, float cy) {
        int x = static_cast<int>(cx / 4), y = static_cast<int>(cy / 4);
        return px[static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x)] & 0xFFFFFF;
    }
    // How many pixels inside a canvas rectangle are close to `rgb`.
    static int Near(const std::vector<std::uint32_t>& px, UiRect r, std::uint32_t rgb,
                    int tolerance) {
        int n = 0;
        for (int y = static_cast<int>(r.y / 4); y < static_cast<int>((r.y + r.h) / 4); ++y)
            for (int x = static_cast<int>(r.x / 4); x < static_cast<int>((r.x + r.w) / 4); ++x) {
                std::uint32_t p =
                    px[static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x)];
                int dr = static_cast<int>((p >> 16) & 255) - static_cast<int>((rgb >> 16) & 255);
                int dg = static_cast<int>((p >> 8) & 255) - static_cast<int>((rgb >> 8) & 255);
                int db = static_cast<int>(p & 255) - static_cast<int>(rgb & 255);
                if (std::abs(dr) <= tolerance && std::abs(dg) <= tolerance &&
                    std::abs(db) <= tolerance)
                    ++n;
            }
        return n;
    }
    Button* Named(const char* name) {
        for (Button* b : scene->FindObjectsOfType<Button>(true))
            if (b->gameObject().name == name) return b;
        return nullptr;
    }
    UiRect RectOf(Button* b) {
        UiRoot::CenterOf(*b);  // lays the UI out
        return b->GetComponent<RectTransform>()->CanvasRect();
    }
};

}  // namespace

TEST_F(GameScreenshot, LoadingGivesWayToTheMenuWithItsPlayButton) {
    Start(false);
    auto loading = FrameAfter(0.3f);
    Button* play = Named("Play");
    ASSERT_NE(play, nullptr);
    UiRect r = RectOf(play);
    const std::uint32_t kLoadingPink = 0xFFC4E2;
    EXPECT_EQ(At(loading, r.CenterX(), r.y + 10), kLoadingPink)
        << "the loading view covers the menu";

    auto menu = FrameAfter(3.0f);
    UiRect face{r.x + 40, r.y + 30, r.w - 80, r.h * 0.4f};
    int pink = Near(menu, face, 0xFF6FAE, 48);
    EXPECT_GT(pink, static_cast<int>(face.w * face.h / 16 * 0.5f))
        << "the play button is a pink pill";
    // The world shows through above the button: sky at the top, runway below.
    EXPECT_NE(At(menu, 540, 700), kLoadingPink);
}

TEST_F(GameScreenshot, AnOpenGateShowsThreeOptionCardsAndTheTimeBar) {
    Start(true);
    Game* game = scene->FindObjectOfType<Game>(true);
    ASSERT_NE(game, nullptr);
    auto before = FrameAfter(2.0f);
    Button* cards[] = {Named("Option1"), Named("Option2"), Named("Option3")};
    for (Button* c : cards) ASSERT_NE(c, nullptr);
    // Walk until the first gate opens (after the wheel's video and turn at the menu).
    for (int i = 0; i < 60 * 40 && !game->canClick; ++i) scene->Tick(testing_support::kStep);
    ASSERT_TRUE(game->canClick);
    auto open = FrameAfter(0.2f);
    for (Button* c : cards) {
        UiRect r = RectOf(c);
        EXPECT_GT(r.h, 120.0f) << "a tap target";
        // The card's light face, and its icon drawn on it.
        int light = Near(open, r, 0xFFF3FA, 24);
        EXPECT_GT(light, static_cast<int>(r.w * r.h / 16 * 0.25f)) << c->gameObject().name;
        EXPECT_NE(At(open, r.CenterX(), r.CenterY()), At(before, r.CenterX(), r.CenterY()));
    }
    // The time bar runs along the bottom of the panel in the game's pink.
    UiRect bar{100, 1670, 500, 30};
    EXPECT_GT(Near(open, bar, 0xFF5FA2, 40), 0);
}

// The card the player taps stands out in its ring until the choice closes; the next gate
// opens with none marked. The panel is opaque: the runway moving behind it never shows.
TEST_F(GameScreenshot, TheChosenCardIsRingedUntilTheChoiceClosesOnAnOpaquePanel) {
    Start(true);
    Game* game = scene->FindObjectOfType<Game>(true);
    ASSERT_NE(game, nullptr);
    FrameAfter(2.0f);
    Button* cards[] = {Named("Option1"), Named("Option2"), Named("Option3")};
    for (Button* c : cards) ASSERT_NE(c, nullptr);
    auto openGate = [&] {
        for (int i = 0; i < 60 * 40 && !game->canClick; ++i) scene->Tick(testing_support::kStep);
        ASSERT_TRUE(game->canClick);
    };
    const std::uint32_t kRing = 0xFF2E88;
    // The ring shows in the margin just above a card.
    auto ringed = [&](const std::vector<std::uint32_t>& px, Button* c) {
        UiRect r = RectOf(c);
        return Near(px, UiRect{r.x + 40, r.y - 12, r.w - 80, 10}, kRing, 30) > 0;
    };
    openGate();
    auto first = FrameAfter(0.1f);
    for (Button* c : cards) EXPECT_FALSE(ringed(first, c)) << c->gameObject().name;
    // The "You" tag hangs over the player's model, who walks on the right, below the HUD.
    GameObject* tag = scene->Find("YouTag");
    ASSERT_NE(tag, nullptr) << "no \"You\" tag in the picture";
    UiRect you = tag->GetComponent<RectTransform>()->CanvasRect();
    EXPECT_GT(you.CenterX(), 540.0f);
    EXPECT_GT(you.y, 300.0f);
    EXPECT_GT(Near(first, you, 0xFF2E88, 30), 0);
    ASSERT_TRUE(UiRoot::Main()->TapButton(*cards[1]));
    auto picked = FrameAfter(0.5f);
    EXPECT_FALSE(ringed(picked, cards[0]));
    EXPECT_TRUE(ringed(picked, cards[1]));
    EXPECT_FALSE(ringed(picked, cards[2]));
    // Between two cards the panel's own colour, whatever passes behind it.
    UiRect c1 = RectOf(cards[0]);
    const float gapX = c1.x + c1.w + 15, gapY = c1.CenterY();
    auto later = FrameAfter(1.5f);
    EXPECT_TRUE(ringed(later, cards[1])) << "the mark stays until the choice closes";
    EXPECT_EQ(At(later, gapX, gapY), At(picked, gapX, gapY));

    while (game->canClick) scene->Tick(testing_support::kStep);
    openGate();
    auto next = FrameAfter(0.1f);
    for (Button* c : cards) EXPECT_FALSE(ringed(next, c)) << c->gameObject().name;
}

// The "You" tag hangs over the player's head while there is one to hang over: once the
// losing model falls into the pool, it goes.
TEST_F(GameScreenshot, TheYouTagLeavesAFallingModel) {
    Start(true);  // the idle bot picks nothing and loses
    FrameAfter(0.1f);
    Figure* figure = nullptr;
    for (Figure* f : scene->FindObjectsOfType<Figure>(true))
        if (f->gameObject().GetComponent<PlayerManager>()) figure = f;
    ASSERT_NE(figure, nullptr);
    bool tagged = false;
    HoldRender();  // only where the tag is matters here
    for (int i = 0; i < 60 * 90 && figure->action != Figure::Action::Fall; ++i) {
        scene->Tick(testing_support::kStep);
        tagged = tagged || scene->Find("YouTag") != nullptr;
    }
    ASSERT_EQ(figure->action, Figure::Action::Fall) << "the player never fell";
    EXPECT_TRUE(tagged) << "no tag during the match";
    scene->Tick(testing_support::kStep);
    EXPECT_EQ(scene->Find("YouTag"), nullptr);
}
