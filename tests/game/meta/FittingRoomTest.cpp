/*
 * Drives the fitting room by simulated taps, drags and key presses in the whole game scene, then
 * reads back what the theme buttons, clothing cards, mannequin and orbit view show. The order of
 * calls matters: Unlock writes the player data, Enter opens the room from the menu, and TapTheme
 * then works on the buttons the room built from that data. Frames are run after an input, so its
 * effects have landed before they are checked. The lookups go through the live UIManager and
 * ModelContorller instances, which hold the state shared by the room, the menu and the mannequin.
 */
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/DialogKeys.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiRoot.hpp"
#include "engine/world/Figure.hpp"
#include "game/data/UIManager.hpp"
#include "game/meta/DragTurn.hpp"
#include "game/meta/FittingRoom.hpp"
#include "game/meta/MainMenu.hpp"
#include "game/meta/MetaScene.hpp"
#include "game/meta/ModelContorller.hpp"
#include "game/meta/MouseOrbitDemo.hpp"
#include "game/meta/QuitPrompt.hpp"
#include "game/meta/RoomButton.hpp"
#include "platform/DataPaths.hpp"

using namespace engine;

namespace {

// The game scene with the wardrobe as the test sets it, entered through the menu's
// fitting-room control.
class FittingRoomTest : public MetaScene {
  protected:
    // Replaces both lists instead of adding to them. Piece keys are the theme's name, an
    // underscore and the slot, so "街头_衣物" is the 衣物 piece of the theme "街头". Call it before Enter,
    // since the buttons follow the theme list as it stands when the room opens.
    void Unlock(std::vector<std::string> themes, std::vector<std::string> pieces) {
        Data().主题框 = std::move(themes);
        Data().部件 = std::move(pieces);
    }
    MainMenu& Menu() const { return *Find<MainMenu>(); }
    FittingRoom& Room() const {
        return *UIManager::instance->Room->gameObject().GetComponent<FittingRoom>();
    }
    ModelContorller& Model() const { return *ModelContorller::instance; }

    // Returns void because the ASSERT macros leave the function they stand in with a plain return.
    // It can be called again after Leave, and the buttons are then rebuilt from the current data.
    void Enter() {
        Run(2.5f);  // the loading screen's hundred steps lift it off the menu
        // Prizes fly to the control, so shellP is the control itself.
        auto* control = Menu().shellP->gameObject().GetComponent<engine::Button>();
        ASSERT_TRUE(Tap(control));
        Run(0.5f);
        ASSERT_TRUE(UIManager::instance->Room->IsShown());
    }
    void Leave() {
        ASSERT_TRUE(Tap(Back()));
        Run(0.5f);
    }
    engine::Button* Back() const { return Room().gameObject().GetComponent<DialogKeys>()->decline; }

    // Children marked for destruction may still hang under Content, so they are skipped; counting
    // them would mix the buttons of an earlier opening with the new ones. Each child left is
    // expected to carry a RoomButton, because ButtonOf reads through the pointers.
    std::vector<RoomButton*> Buttons() const {
        std::vector<RoomButton*> out;
        for (GameObject* child : Room().Content->Children())
            if (!child->IsDestroying()) out.push_back(child->GetComponent<RoomButton>());
        return out;
    }
    // Matches the whole theme name and gives null when no button has it. TapTheme turns that null
    // into a test failure; the tests that read through the result directly rely on the theme being
    // unlocked and built.
    RoomButton* ButtonOf(const std::string& theme) const {
        for (RoomButton* b : Buttons())
            if (b->主题 == theme) return b;
        return nullptr;
    }
    void TapTheme(const std::string& theme) {
        RoomButton* button = ButtonOf(theme);
        ASSERT_NE(button, nullptr) << theme;
        ASSERT_TRUE(Tap(button->GetComponent<engine::Button>())) << theme;
        Run(0.1f);
    }

    static void SendPointer(InputEvent::Type type, float x, float y) {
        InputEvent e;
        e.type = type;
        e.x = x;
        e.y = y;
        // The press and the moves carry pressed as true, the release carries false.
        e.pressed = type != InputEvent::Type::PointerUp;
        UiRoot::Main()->HandleEvent(e);
    }
    // A drag from the stage's middle by (dx, dy) canvas units.
    void DragAcrossTheStage(float dx, float dy) const {
        UiRoot::Main()->Layout();  // rectangles as the player sees them now
        const engine::UiRect stage = scene->FindObjectOfType<DragTurn>()
                                         ->gameObject()
                                         .GetComponent<RectTransform>()
                                         ->CanvasRect();
        // The drag is centred on the stage: with dx = 100 it goes down 50 units left of the centre
        // and is let go 50 units right of it. Both ends therefore stay on the stage as long as it
        // is at least as wide and as high as the drag.
        const float x = stage.CenterX() - dx / 2, y = stage.CenterY() - dy / 2;
        SendPointer(InputEvent::Type::PointerDown, x, y);
        SendPointer(InputEvent::Type::PointerMove, x + dx, y + dy);
        SendPointer(InputEvent::Type::PointerUp, x + dx, y + dy);
    }

    // The pieces the mannequin wears now.
    std::vector<std::string> Worn() const {
        // The keys come in the iteration order of 服装, not in the order of unlocking, so expected
        // lists must be written that way: "街头_头部" stands before "街头_衣物" although the test unlocks
        // them the other way round.
        std::vector<std::string> worn;
        for (const auto& [key, piece] : Model().服装)
            if (piece->ActiveSelf()) worn.push_back(key);
        return worn;
    }
    // A card shows a piece when both the card and its second child are active. An active card
    // whose second child is hidden is the empty slot of a locked piece, so checking the card alone
    // would not tell the two apart.
    static bool Shows(GameObject* card) {
        return card->ActiveSelf() && card->Child(1).ActiveSelf();
    }
    static const Sprite* PictureOn(GameObject* card) {
        return card->Child(1).Child(0).GetComponent<Image>()->sprite;
    }
};

}  // namespace

TEST_F(FittingRoomTest, WithNothingUnlockedThereAreNoButtonsAndThePlaceholderShows) {
    Unlock({}, {});
    Data().LevelStart = 7;
    // Emptied so that the exact comparison of names below covers this one visit. The 7 set as
    // LevelStart is what both events must report as their count.
    analytics.attribution.clear();
    Enter();
    EXPECT_TRUE(Buttons().empty());
    EXPECT_TRUE(Room().Nocloth->ActiveInHierarchy());
    Leave();
    EXPECT_FALSE(UIManager::instance->Room->gameObject().ActiveSelf());
    ASSERT_EQ(analytics.Names(), (std::vector<std::string>{"Mini Enter", "Mini Exit"}));
    EXPECT_EQ(analytics.attribution[0].parameters.at("Mini Enter"), "count : 7");
    EXPECT_EQ(analytics.attribution[1].parameters.at("Mini Exit"), "count : 7");
}

TEST_F(FittingRoomTest, ATwoPieceThemeFillsTwoCardsAndDressesTheBaseLook) {
    Unlock({"街头", "和服"}, {"街头_衣物", "和服_衣物", "街头_头部"});
    Enter();
    ASSERT_EQ(Buttons().size(), 2u);
    EXPECT_EQ(Buttons()[0]->主题, "街头") << "in the order of the unlocked list";
    // The count is of the theme's own unlocked pieces out of four: 街头 has 衣物 and 头部, giving 2/4,
    // while 和服 has just 衣物, giving 1/4.
    EXPECT_EQ(ButtonOf("街头")->Current->text, "2/4");
    EXPECT_EQ(ButtonOf("和服")->Current->text, "1/4");
    EXPECT_EQ(ButtonOf("街头")->Icon->sprite, Room().主题图标.at("街头"));
    EXPECT_FALSE(Room().Nocloth->ActiveSelf());

    TapTheme("街头");
    FittingRoom& room = Room();
    EXPECT_TRUE(Shows(room.衣服));
    EXPECT_TRUE(Shows(room.头发));
    EXPECT_EQ(PictureOn(room.衣服), Cloth().returnCloth("街头_衣物"));
    EXPECT_EQ(PictureOn(room.头发), Cloth().returnCloth("街头_头部"));
    // A regular theme keeps its four cards up even for locked pieces; those cards merely lack a
    // picture. The two cards used by full outfits are hidden altogether.
    EXPECT_TRUE(room.裤子->ActiveSelf() && !room.裤子->Child(1).ActiveSelf());
    EXPECT_TRUE(room.鞋子->ActiveSelf() && !room.鞋子->Child(1).ActiveSelf());
    EXPECT_FALSE(room.整装->ActiveSelf());
    EXPECT_FALSE(room.配饰->ActiveSelf());

    EXPECT_EQ(Worn(), (std::vector<std::string>{"街头_头部", "街头_衣物"}));
    EXPECT_FALSE(Model().内衣->ActiveSelf()) << "a top covers the base top";
    EXPECT_TRUE(Model().内裤->ActiveSelf()) << "no bottom piece: the base bottom stays";
    EXPECT_TRUE(Model().眉毛->ActiveSelf());
}

TEST_F(FittingRoomTest, AFullOutfitThemeAfterARegularOneSwapsTheCardsAndKeepsNothingOfTheFirst) {
    Unlock({"街头", "和服"},
           {"街头_衣物", "街头_下装", "街头_头部", "街头_脚部", "和服_衣物", "和服_配饰"});
    Enter();
    TapTheme("街头");
    ASSERT_EQ(Worn().size(), 4u);
    TapTheme("和服");
    FittingRoom& room = Room();
    EXPECT_FALSE(room.衣服->ActiveSelf());
    EXPECT_FALSE(room.裤子->ActiveSelf());
    EXPECT_TRUE(Shows(room.整装));
    EXPECT_TRUE(Shows(room.配饰));
    // The key ending in 衣物 fills a different card depending on the theme: 衣服 for a regular theme,
    // 整装 for a full outfit. The sprite still comes from the same kind of key.
    EXPECT_EQ(PictureOn(room.整装), Cloth().returnCloth("和服_衣物"));
    EXPECT_FALSE(room.头发->Child(1).ActiveSelf()) << "the head piece of 和服 is locked";
    EXPECT_FALSE(room.鞋子->Child(1).ActiveSelf());
    // Four pieces were worn before this tap. Comparing the whole list proves that the first
    // theme's pieces came off, which checking the two new ones would not.
    EXPECT_EQ(Worn(), (std::vector<std::string>{"和服_衣物", "和服_配饰"}));
    EXPECT_FALSE(Model().内衣->ActiveSelf());
    EXPECT_TRUE(Model().内裤->ActiveSelf()) << "the one-piece outfit has no bottom";

    // Back to the regular theme: its cards return.
    TapTheme("街头");
    EXPECT_TRUE(Shows(room.衣服) && Shows(room.裤子));
    EXPECT_FALSE(room.整装->ActiveSelf() || room.配饰->ActiveSelf());
}

TEST(FittingRoomThemes, OnlyTheTenExactNamesAreFullOutfits) {
    // The negative cases are near misses that a prefix, suffix or substring match would let
    // through: "和服2" and "婚礼服" add a tail, "新婚礼" adds a head, " 女仆" has a leading space and
    // "圣诞_衣物" is a piece key, not a theme.
    const struct {
        const char* theme;
        bool full;
    } cases[] = {
        {"和服", true},      {"圣诞", true},       {"红毯", true},   {"洛可可", true},
        {"旗袍", true},      {"服务员", true},     {"巫师", true},   {"韩式", true},
        {"婚礼", true},      {"女仆", true},       {"街头", false},  {"和服2", false},
        {"婚礼服", false},   {"新婚礼", false},    {" 女仆", false}, {"", false},
        {"鱿鱼游戏", false}, {"圣诞_衣物", false},
    };
    for (const auto& c : cases) EXPECT_EQ(FittingRoom::IsFullOutfit(c.theme), c.full) << c.theme;
}

TEST_F(FittingRoomTest, ThemeTapClearsItsMarkerSavesAndTheMenuFollowsOnLeaving) {
    Unlock({"街头", "和服"}, {"街头_衣物", "和服_衣物"});
    Cloth().红色 = {{"街头", true}, {"和服", true}};
    // The markers were written straight into the map, so the menu has to be told to work out its
    // own marker again before it can be checked.
    Menu().greenfresh();
    ASSERT_TRUE(Menu().green->ActiveSelf());
    Enter();
    EXPECT_TRUE(ButtonOf("街头")->red->ActiveSelf());
    EXPECT_TRUE(ButtonOf("街头")->isNew);

    // A stream on a file that does not exist tests false. With no file before the tap, whatever is
    // read afterwards must have been written by it.
    ASSERT_FALSE(std::ifstream(platform::SaveFilePath())) << "nothing saved before the tap";
    TapTheme("街头");
    EXPECT_FALSE(ButtonOf("街头")->red->ActiveSelf());
    EXPECT_FALSE(ButtonOf("街头")->isNew);
    EXPECT_FALSE(Cloth().红色.at("街头"));
    EXPECT_TRUE(ButtonOf("和服")->red->ActiveSelf());
    std::ifstream saved(platform::SaveFilePath());
    std::stringstream text;
    text << saved.rdbuf();
    // The text looked for is a piece of the theme that was not tapped, which shows that the
    // player's unlocked pieces are written along with the cleared marker.
    EXPECT_NE(text.str().find("和服_衣物"), std::string::npos) << "clearing the marker saves";

    Leave();
    // The menu's marker stays lit while some theme is still marked. After the first visit the map
    // holds 街头 false and 和服 true; after the second both are false and it goes out.
    EXPECT_TRUE(Menu().green->ActiveSelf()) << "和服 is still new";
    Enter();
    EXPECT_FALSE(ButtonOf("街头")->red->ActiveSelf()) << "rebuilt from the cleared marker";
    TapTheme("和服");
    Leave();
    EXPECT_FALSE(Menu().green->ActiveSelf());
}

// A theme already seen changes nothing when tapped again, so nothing is written.
TEST_F(FittingRoomTest, ATapOnAThemeWithoutItsMarkerSavesNothing) {
    Unlock({"街头", "和服"}, {"街头_衣物", "和服_衣物"});
    Cloth().红色 = {{"街头", false}};  // 和服 has no marker at all
    Enter();
    for (const char* theme : {"街头", "和服"}) {
        TapTheme(theme);
        EXPECT_FALSE(std::ifstream(platform::SaveFilePath())) << theme << " saved";
        EXPECT_FALSE(std::ifstream(platform::PrefsPath())) << theme << " saved";
    }
    // The whole map is compared, so the test also fails if looking up 和服 adds an entry, as the
    // index operator of std::map would.
    EXPECT_EQ(Cloth().红色, (std::map<std::string, bool>{{"街头", false}}));
}

TEST_F(FittingRoomTest, AThemeWithoutAnIconStopsTheButtonsThereKeepingThoseBefore) {
    Unlock({"街头", "没有这个主题", "和服"}, {"街头_衣物", "和服_衣物"});
    Enter();
    // The theme without an icon stands second of three. 和服 gets no button either, although it has
    // an icon of its own, because building ends at the first failure; the placeholder stays hidden
    // since one button was made.
    ASSERT_EQ(Buttons().size(), 1u);
    EXPECT_EQ(Buttons()[0]->主题, "街头");
    EXPECT_FALSE(Room().Nocloth->ActiveSelf());
    EXPECT_TRUE(Logged(platform::LogLevel::Error, "没有这个主题"));
}

TEST_F(FittingRoomTest, AnUnlockedKeyWithoutAPieceStopsThatTapsFillingWithAnError) {
    Unlock({"街头"}, {"街头_衣物", "街头_下装"});
    Enter();
    TapTheme("街头");
    ASSERT_TRUE(Shows(Room().裤子));
    // A theme the mannequin has no pieces for: its top fails, so the bottom card keeps
    // what the last tap left on it.
    Data().部件 = {"乱码_衣物", "乱码_下装"};
    // Called directly because 乱码 is not among the unlocked themes and so has no button to tap. The
    // checks after it pin the order of work: undress, fill the top card, dress the top, and go on
    // to the bottom card if that succeeded.
    EXPECT_ANY_THROW(Room().FourDress(false, "乱码"));
    EXPECT_TRUE(Shows(Room().衣服)) << "the display was shown before the mannequin failed";
    EXPECT_TRUE(Shows(Room().裤子)) << "not filled for the failed tap";
    EXPECT_TRUE(Worn().empty()) << "the tap undressed the mannequin first";
}

// The room looks at its mannequin through an orbit view eight units away, straight at
// its front; a drag on the stage is the pointer's axes at a tenth of a unit a canvas
// unit, so each unit sideways takes the view half a degree round (250 x 0.02 x 0.1) and
// each unit down lifts it 0.24 degrees (120 x 0.02 x 0.1).
TEST_F(FittingRoomTest, ADragOnTheStageTakesTheViewRoundTheMannequin) {
    Unlock({}, {});
    Enter();
    const Vec3 model = Model().transform().Position();
    // Measured from the mannequin, so the expected values hold wherever it stands in the scene.
    auto offset = [&] { return Room().orbit->transform().Position() - model; };
    auto near = [](Vec3 a, Vec3 b) { return (a - b).Length() < 1e-3f; };
    EXPECT_TRUE(near(offset(), {0, 0, -8})) << "in front of a mannequin turned 180";
    EXPECT_TRUE(FigureSide::Seen(FacingToward(Model().transform().Rotation(), offset())).width >
                0.999f);

    DragAcrossTheStage(100, 0);
    Run(0.1f);
    // 100 units at half a degree each make 50 degrees. At a distance of 8 the view then stands at
    // about (-6.13, 0, -5.14) from the mannequin.
    const float rad = 50 * 3.14159265f / 180;
    EXPECT_TRUE(near(offset(), {-8 * std::sin(rad), 0, -8 * std::cos(rad)})) << "50 degrees round";
    DragAcrossTheStage(0, 50);
    Run(0.1f);
    // The second drag adds to the first: 50 units down at 0.24 degrees each lift the view by 12
    // degrees. The distance stays 8, since turning moves the view over a sphere and not nearer or
    // farther.
    EXPECT_NEAR(Room().orbit->Y(), 12, 1e-3f) << "lifted 12 degrees";
    EXPECT_NEAR(offset().Length(), 8, 1e-3f);
    EXPECT_NEAR(Model().transform().LocalEulerAngles().y, 180, 1e-3f)
        << "the mannequin itself stays as it stands";

    // Motion without a press turns nothing.
    const Vec3 before = offset();
    // The last drag ended with its release, so this move belongs to no press and the view must
    // stay where it was.
    SendPointer(InputEvent::Type::PointerMove, 300, 300);
    Run(0.1f);
    EXPECT_TRUE(near(offset(), before));
}

// Turned to its back and left, the mannequin faces the front again when the room opens.
TEST_F(FittingRoomTest, TheRoomOpensOnTheMannequinsFrontEveryTime) {
    Unlock({"街头"}, {"街头_衣物"});
    Enter();
    TapTheme("街头");
    // 360 units at half a degree each are 180 degrees, which puts the view behind the mannequin.
    // Being centred, the drag reaches 180 units to either side of the stage's middle.
    DragAcrossTheStage(360, 0);  // half a turn
    Run(0.1f);
    auto side = [this] {
        const Vec3 offset = Room().orbit->transform().Position() - Model().transform().Position();
        return FigureSide::Seen(FacingToward(Model().transform().Rotation(), offset));
    };
    ASSERT_TRUE(side().back) << "turned to its back";
    Leave();
    Enter();
    EXPECT_FALSE(side().back);
    EXPECT_GT(side().width, 0.999f) << "face on";
    // Both orbit angles are back at zero, so the front view comes from resetting the orbit and not
    // from turning the mannequin to meet it.
    EXPECT_NEAR(Room().orbit->X(), 0, 1e-3f);
    EXPECT_NEAR(Room().orbit->Y(), 0, 1e-3f);
}

// Escape in the room leaves it like the back control; only on the menu itself does it
// ask before the game ends.
TEST_F(FittingRoomTest, EscapeLeavesTheRoomWithoutAskingToQuit) {
    Unlock({"街头"}, {"街头_衣物"});
    Enter();
    auto press = [] {
        InputEvent e;
        e.type = InputEvent::Type::KeyDown;
        e.key = SDLK_ESCAPE;
        UiRoot::Main()->HandleEvent(e);
    };
    press();
    // These frames let the room finish closing, so that the second press meets the menu alone. The
    // same key has to give two different results, which is why both presses are in one test.
    Run(0.5f);
    EXPECT_FALSE(UIManager::instance->Room->gameObject().ActiveSelf());
    EXPECT_FALSE(scene->FindObjectOfType<QuitPrompt>(true)->Asking());
    EXPECT_TRUE(Buttons().empty()) << "the theme buttons go with the room";
    press();
    Run(0.5f);
    EXPECT_TRUE(scene->FindObjectOfType<QuitPrompt>(true)->Asking())
        << "back on the menu, Escape asks";
}
