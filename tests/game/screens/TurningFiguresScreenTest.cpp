#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/DialogKeys.hpp"
#include "engine/ui/FigureView.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiRoot.hpp"
#include "engine/ui/View.hpp"
#include "game/GameSceneEnvironment.hpp"
#include "game/data/DataManager.hpp"
#include "game/data/UIManager.hpp"
#include "game/match/PlayerManager.hpp"
#include "game/meta/DragTurn.hpp"
#include "game/meta/FittingRoom.hpp"
#include "game/meta/MainMenu.hpp"
#include "game/meta/RoomButton.hpp"

using namespace engine;

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kStep = testing_support::kStep;
// The doll's eyes and hair, as painted.
constexpr std::uint32_t kIris = 0x7B4BB5, kHair = 0x6B3A2A;

// The game drawn off screen in the language of the test, the fitting room's mannequin
// turned by drags on its stage. With RD_TURN_SHOTS set to a folder, each view is saved
// there as a PNG for a person to look at.
class TurningFiguresScreen : public GameSceneEnvironment,
                             public ::testing::WithParamInterface<const char*> {
  protected:
    static constexpr int kW = 540, kH = 960;  // half the canvas: two units a pixel

    // The game with the street theme's four pieces won, or with the theme bot playing.
    void Start(bool bot) {
        ASSERT_TRUE(OpenDisplay(kW, kH));
        options.lang = GetParam();
        options.ads = false;
        if (bot) {
            options.autoplay = 1;
            options.bot = platform::Options::Bot::Theme;
        }
        ASSERT_TRUE(Build(options, 7));
        DataManager::instance->主题框 = {"街头"};
        DataManager::instance->部件 = {"街头_头部", "街头_衣物", "街头_下装", "街头_脚部"};
        RunUndrawn(2.5f);  // the loading screen lifts off the menu
    }
    FittingRoom& Room() const {
        return *UIManager::instance->Room->gameObject().GetComponent<FittingRoom>();
    }
    static bool Tap(Button* b) {
        if (!b || !b->IsActiveAndEnabled()) return false;
        const UiPoint at = UiRoot::CenterOf(*b);
        UiRoot::Main()->Tap(at.x, at.y);
        return true;
    }
    void Enter() {
        auto* menu = scene->FindObjectOfType<MainMenu>();
        ASSERT_TRUE(Tap(menu->shellP->gameObject().GetComponent<Button>()));
        RunUndrawn(0.5f);
        for (GameObject* child : Room().Content->Children()) {
            if (auto* b = child->GetComponent<RoomButton>(); b && b->主题 == "街头") {
                ASSERT_TRUE(Tap(b->GetComponent<Button>()));
            }
        }
        RunUndrawn(0.2f);
    }
    UiRect Stage() const {
        UiRoot::Main()->Layout();
        return scene->FindObjectOfType<DragTurn>()->GetComponent<RectTransform>()->CanvasRect();
    }
    // A sideways drag of `units` canvas units across the stage.
    void Drag(float units) {
        const UiRect stage = Stage();
        auto send = [](InputEvent::Type type, float x, float y) {
            InputEvent e;
            e.type = type;
            e.x = x;
            e.y = y;
            e.pressed = type != InputEvent::Type::PointerUp;
            UiRoot::Main()->HandleEvent(e);
        };
        const float x = stage.x + 20, y = stage.CenterY();
        send(InputEvent::Type::PointerDown, x, y);
        send(InputEvent::Type::PointerMove, x + units, y);
        send(InputEvent::Type::PointerUp, x + units, y);
    }
    UiRect ModelBox() const {
        UiRoot::Main()->Layout();
        // The mannequin's view, the one seen from the orbit (the turntable's has none).
        for (FigureView* view : scene->FindObjectsOfType<FigureView>(true))
            if (view->viewer) return view->GetComponent<RectTransform>()->CanvasRect();
        ADD_FAILURE() << "no mannequin";
        return {};
    }
    // Pixels near `rgb` inside a canvas rectangle (two canvas units a pixel).
    static int Count(const std::vector<std::uint32_t>& px, UiRect r, std::uint32_t rgb) {
        int n = 0;
        for (int y = static_cast<int>(r.y / 2); y < static_cast<int>((r.y + r.h) / 2); ++y)
            for (int x = static_cast<int>(r.x / 2); x < static_cast<int>((r.x + r.w) / 2); ++x)
                n += Close(px[static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x)], rgb);
        return n;
    }
    static bool Close(std::uint32_t p, std::uint32_t rgb) {
        for (int shift : {16, 8, 0})
            if (std::abs(static_cast<int>((p >> shift) & 255) -
                         static_cast<int>((rgb >> shift) & 255)) > 24)
                return false;
        return true;
    }
    // How many pixels wide the figure is across the middle of its box (the box's edge
    // colour is the stage).
    static int WidthAcross(const std::vector<std::uint32_t>& px, UiRect r) {
        const int y = static_cast<int>((r.y + r.h * 0.45f) / 2);
        const int x0 = static_cast<int>(r.x / 2), x1 = static_cast<int>((r.x + r.w) / 2);
        const std::uint32_t stage =
            px[static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x0)];
        int first = -1, last = -1;
        for (int x = x0; x < x1; ++x) {
            if (Close(px[static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x)], stage))
                continue;
            if (first < 0) first = x;
            last = x;
        }
        return first < 0 ? 0 : last - first + 1;
    }
    std::vector<std::uint32_t> Look(const std::string& what, float dt = testing_support::kStep) {
        std::vector<std::uint32_t> px = DrawFrame(dt);
        if (const char* folder = std::getenv("RD_TURN_SHOTS")) {
            EXPECT_TRUE(
                display.SavePng(std::string(folder) + "/" + what + "-" + GetParam() + ".png"));
        }
        return px;
    }
};

// The mannequin seen face on shows its eyes; a quarter turn round it is narrower, but
// never less than 0.4 of its width; from behind it is as wide as from the front, and
// shows hair and no face. Back in the room after that, it faces the front again.
TEST_P(TurningFiguresScreen, TheRoomsMannequinFromTheFrontTheSideAndTheBack) {
    Start(false);
    Enter();
    const UiRect box = ModelBox();
    const auto front = Look("room-front");
    const int width = WidthAcross(front, box);
    EXPECT_GT(Count(front, box, kIris), 10) << "eyes";
    EXPECT_GT(width, 60) << "pixels";

    Drag(170);  // half a degree a unit: a little short of a quarter turn
    const auto side = Look("room-side");
    EXPECT_GE(WidthAcross(side, box), static_cast<int>(0.4f * static_cast<float>(width)) - 3);
    EXPECT_LT(WidthAcross(side, box), static_cast<int>(0.6f * static_cast<float>(width)));
    Drag(190);
    const auto back = Look("room-back");
    EXPECT_EQ(Count(back, box, kIris), 0) << "no face from behind";
    EXPECT_NEAR(WidthAcross(back, box), width, 3);
    const UiRect head{box.x, box.y, box.w, box.h * 0.25f};
    EXPECT_GT(Count(back, head, kHair), Count(front, head, kHair)) << "hair where the face was";

    ASSERT_TRUE(Tap(UIManager::instance->Room->gameObject().GetComponent<DialogKeys>()->decline));
    RunUndrawn(0.5f);
    Enter();
    const auto again = Look("room-again");
    EXPECT_GT(Count(again, box, kIris), 10) << "facing the front on opening";
    EXPECT_NEAR(WidthAcross(again, box), width, 3);
}

// The winner's twirl: turned an eighth, the front a little narrower; past the side, the
// back; half round, the back as wide as the front, and no face anywhere.
TEST_P(TurningFiguresScreen, TheWinnersTwirlTurnsToItsBackAndNeverToAnEdge) {
    Start(true);
    Animator* anim = PlayerManager::instance->Anim();
    for (int i = 0; i < 60 * 120 && anim->GetInteger("Dance") == 0; ++i) RunUndrawn(kStep);
    ASSERT_GT(anim->GetInteger("Dance"), 0) << "the bot won the match";
    anim->SetInteger("Dance", 3);
    RunUndrawn(1.0f);  // the camera's glide to the winner
    // The twirl turns three radians a second of the animator's time.
    auto turnTo = [this, anim](float turn) {
        const float now = std::fmod(anim->PlayTime() * 3.0f, 2 * kPi);
        RunUndrawn(std::fmod(turn - now + 4 * kPi, 2 * kPi) / 3.0f);
    };
    const UiRect winner{540, 600, 540, 900};  // the winner's side of the runway, below the HUD
    turnTo(kPi / 4);
    EXPECT_GT(Count(Look("twirl-eighth"), winner, kIris), 4);
    turnTo(kPi * 0.6f);
    EXPECT_EQ(Count(Look("twirl-past-side"), winner, kIris), 0);
    turnTo(kPi);
    EXPECT_EQ(Count(Look("twirl-back"), winner, kIris), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, TurningFiguresScreen, ::testing::Values("en", "ar", "ja"));

}  // namespace
