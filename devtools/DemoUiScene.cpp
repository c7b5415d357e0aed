/*
 * Builds a showcase scene: a 3D runway with two layered paper dolls and, on a canvas, a HUD, a
 * sheet of controls and two popups. Build registers the popup builders, creates the world, then
 * the canvas, and stores the widgets that move later in the DemoUiScene component's references.
 * Start shows the HUD and the popups and presses one button; Update then drives the bar, the wheel
 * and the faces from scene time. Sprites drawn here go into the global asset library under fixed
 * names, which is how later look-ups reuse them.
 */
#include "devtools/DemoUiScene.hpp"

#include <cmath>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/art/Canvas.hpp"
#include "engine/core/Assets.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/FrameRenderer.hpp"
#include "engine/render/PainterDemo.hpp"
#include "engine/render/UiLook.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiRoot.hpp"
#include "engine/ui/View.hpp"
#include "engine/world/Camera.hpp"
#include "engine/world/Figure.hpp"
#include "engine/world/MeshRenderer.hpp"
#include "engine/world/RenderSettings.hpp"
#include "game/data/TitleEunm.hpp"
#include "game/scene/GameScene.hpp"
#include "game/scene/OutfitArt.hpp"
#include "game/screens/UiBuild.hpp"
#include "platform/CommandLine.hpp"
#include "platform/Log.hpp"

using namespace engine;

namespace {

constexpr Color kPink = Color::Hex(0xF2468F);
constexpr Color kViolet = Color::Hex(0x8B5CF6);
constexpr Color kGreen = Color::Hex(0x2FC46B);
constexpr Color kWhite = Color(255, 255, 255);

AssetLibrary& Art() {
    return AssetLibrary::Global();
}

// ---- UI building blocks: absolute boxes inside the parent, as a layout sketch reads.

using uibuild::Box;

Image& Panel(GameObject& parent, const char* name, float x, float y, float w, float h, Color c,
             float radius, bool shadow = false) {
    Image& img = Box(parent, name, x, y, w, h).AddComponent<Image>();
    img.color = c;
    img.cornerRadius = radius;
    img.shadow = shadow;
    return img;
}

// A white card with a pink rim on a soft shadow.
GameObject& Card(GameObject& parent, const char* name, float x, float y, float w, float h) {
    // The body is inset by 9 on each side, so a 300 by 430 card gets a body of 282 by 412, and the
    // smaller radius keeps the two curves nearly parallel. The rim is what callers get back, so
    // their children are placed from the card's outer corner, not the body's.
    Image& rim = Panel(parent, name, x, y, w, h, UiLook::kPanelEdge, 44, true);
    Panel(rim.gameObject(), "Body", 9, 9, w - 18, h - 18, UiLook::kPanel, 36);
    return rim.gameObject();
}

Text& Label(GameObject& parent, const char* name, const std::string& s, float x, float y, float w,
            float h, float size) {
    Text& t = Box(parent, name, x, y, w, h).AddComponent<Text>();
    t.text = s;
    t.fontSize = size;
    // A tenth of the font size, but at least 3: size 60 gets 6, size 26 gets 3 instead of 2.6.
    t.outline = std::max(3.0f, size * 0.1f);
    t.outlineColor = UiLook::kInk;
    return t;
}

Image& Picture(GameObject& parent, const char* name, const std::string& sprite, float x, float y,
               float w, float h) {
    Image& img = Box(parent, name, x, y, w, h).AddComponent<Image>();
    img.sprite = Art().FindSprite(sprite);
    img.preserveAspect = true;
    // Pictures stay out of hit tests, so a press on an icon such as the close button's X reaches
    // the button under it.
    img.raycastTarget = false;
    if (!img.sprite) img.color = Color(0, 0, 0, 0);  // missing art draws nothing
    return img;
}

// The face is the button's own object and the text is a child named "Label", a name BuildSheet
// relies on to move it. A height of 134 leaves 13.4 free under the label and gives a font size of
// 56.28; the cap of 58 takes over above a height of about 138.
Button& MakeButton(GameObject& parent, const char* name, const std::string& label, float x, float y,
                   float w, float h, Color c) {
    // Half the height makes a full pill up to a height of 120; the 134 high buttons would get 67
    // and are held at 60.
    Image& face = Panel(parent, name, x, y, w, h, c, std::min(h * 0.5f, 60.0f));
    Button& b = face.gameObject().AddComponent<Button>();
    // The label sits on the face, above the lip.
    Label(face.gameObject(), "Label", label, 20, 0, w - 40, h - std::clamp(h * 0.1f, 8.0f, 18.0f),
          std::min(h * 0.42f, 58.0f));
    return b;
}

// ---- Pictures only the card needs, drawn here.

const Sprite* WheelSprite() {
    // The library is the cache. The name here must match the one given to TakeSprite below, or
    // each call would draw the wheel and add it again.
    if (const Sprite* s = Art().FindSprite("demo_wheel")) return s;
    const int n = 256;
    const float c = n * 0.5f, r = n * 0.5f - 10;
    Canvas canvas(n, n);
    // This disc has radius 126 and the wedges stop at 118, so a gold rim 8 wide stays visible
    // around them.
    canvas.FillCircle(c, c, c - 2, Paint::Flat(Color::Hex(0xFFC83D)));
    const Color wedges[] = {Color::Hex(0xFF86C0), Color(255, 255, 255), Color::Hex(0xBE98FF),
                            Color::Hex(0xFFE27A)};
    // Eight wedges of 45 degrees; with four colours the pattern runs round twice, so no two
    // neighbours match.
    for (int i = 0; i < 8; ++i) {
        std::vector<PointF> pts{{c, c}};
        // Thirteen arc points, 3.75 degrees apart, approximate the curve. The last one, k = 12,
        // falls on the first one of the next wedge, so no gap opens between them.
        for (int k = 0; k <= 12; ++k) {
            float a = (static_cast<float>(i) + k / 12.0f) * 3.14159265f / 4.0f;
            pts.push_back({c + r * std::cos(a), c + r * std::sin(a)});
        }
        canvas.FillPolygon(pts, Paint::Flat(wedges[i % 4]));
    }
    canvas.FillCircle(c, c, 26, Paint::Flat(Color::Hex(0xF2468F)));
    canvas.FillCircle(c, c, 12, Paint::Flat(kWhite));
    return &Art().AddSprite(canvas.TakeSprite("demo_wheel"));
}

// The gate sign: a rounded board carrying three theme badges.
const Sprite* SignSprite(const std::vector<std::string>& themes) {
    // Looked up by name alone, so the themes are read only when the sign is first drawn.
    if (const Sprite* s = Art().FindSprite("demo_sign")) return s;
    const int w = 420, h = 160;
    Canvas canvas(w, h);
    canvas.FillRoundedRect(2, 2, w - 4, h - 4, 40, Paint::Flat(kWhite));
    canvas.FillRoundedRect(10, 10, w - 20, h - 20, 32,
                           Paint::Vertical(Color::Hex(0xBE98FF), Color::Hex(0x8B5CF6), 10, h - 10));
    // The centres come out at 75, 210 and 345, symmetrical on a board 420 wide. Fewer themes leave
    // the right side empty, and themes after the third are ignored.
    for (std::size_t i = 0; i < themes.size() && i < 3; ++i) {
        float cx = 75.0f + 135.0f * static_cast<float>(i);
        canvas.FillCircle(cx, h * 0.5f, 58, Paint::Flat(Color(255, 255, 255, 230)));
        // The icon is scaled by its width to 104 pixels, so one 208 wide is drawn at half size;
        // the offset of 52 centres it when it is square. Without an icon the badge stays a plain
        // disc.
        if (const Sprite* icon = Art().FindSprite("icon_" + themes[i]))
            canvas.Blit(*icon, cx - 52, h * 0.5f - 52, 104.0f / static_cast<float>(icon->width));
    }
    return &Art().AddSprite(canvas.TakeSprite("demo_sign"));
}

// A soft light cone for the stage lights, transparent at its foot.
const Sprite* BeamSprite() {
    if (const Sprite* s = Art().FindSprite("demo_beam")) return s;
    const int w = 64, h = 256;
    Canvas canvas(w, h);
    // The top edge runs from about 24 to 40 and the bottom edge from 0 to 64, which gives the
    // cone; its alpha falls from 130 at the top to 0 at the foot.
    canvas.FillPolygon({{w * 0.38f, 0},
                        {w * 0.62f, 0},
                        {static_cast<float>(w), static_cast<float>(h)},
                        {0, static_cast<float>(h)}},
                       Paint::Vertical(Color(255, 250, 220, 130), Color(255, 250, 220, 0), 0, h));
    return &Art().AddSprite(canvas.TakeSprite("demo_beam"));
}

// ---- The runway: a lit catwalk ending in a platform over a pool, a sign, the sky.

MeshRenderer& Mesh(const char* name, MeshRenderer::Shape shape, Vec3 pos, Vec3 size,
                   const Material* m, Color tint = kWhite) {
    GameObject& o = CreateObject(name);
    o.transform.localPosition = pos;
    MeshRenderer& mesh = o.AddComponent<MeshRenderer>();
    mesh.shape = shape;
    mesh.size = size;
    mesh.material = m;
    mesh.tint = tint;
    return mesh;
}

void BuildRunway(const std::vector<std::string>& themes) {
    RenderSettings::skybox = Art().FindMaterial("sky_sunset");
    const Material* catwalk = Art().FindMaterial("ground_default");
    const Material* platform = Art().FindMaterial("ground_marble");

    GameObject& cam = CreateObject("Main Camera");
    cam.AddComponent<Camera>().fieldOfView = 60.0f;
    // Looking down the catwalk from the front of the platform, pitched so the horizon
    // sits under the HUD and the two models stand between the popups.
    cam.transform.localPosition = {0, 2.75f, -6.7f};
    // The target lies 10 ahead of the camera and 3.78 below it, a downward pitch of about 21
    // degrees. Both points repeat the camera's 2.75 and -6.7, so a moved camera needs the same
    // change here to keep its angle.
    cam.transform.LookAt({0, 2.75f - 3.78f, -6.7f + 10.0f});

    // The pool starts just before the platform: water behind the camera would only
    // cost fill time.
    Mesh("Pool", MeshRenderer::Shape::Water, {0, -0.45f, 23}, {30, 1, 46}, nullptr);
    // Platform and catwalk share the height -0.2 and the thickness 0.4, so their surfaces line up
    // where they meet.
    Mesh("Platform", MeshRenderer::Shape::Slab, {0, -0.2f, 0.4f}, {4.0f, 0.4f, 4.4f}, platform);
    Mesh("Catwalk", MeshRenderer::Shape::Slab, {0, -0.2f, 22}, {2.6f, 0.4f, 40}, catwalk);
    // Light strips along the edges and lamp posts with warm bulbs: the stage lighting.
    for (float side : {-1.0f, 1.0f}) {
        Mesh("Strip", MeshRenderer::Shape::Slab, {side * 1.25f, 0.02f, 22}, {0.1f, 0.04f, 40},
             nullptr, Color::Hex(0xFFF3B0));
        Mesh("Edge", MeshRenderer::Shape::Slab, {side * 1.95f, 0.02f, 0.4f}, {0.1f, 0.04f, 4.4f},
             nullptr, Color::Hex(0xFFF3B0));
        for (int i = 0; i < 4; ++i) {
            // Posts stand at z 4, 11, 18 and 25 on both sides, eight in all, each with its own
            // bulb and beam.
            float z = 4.0f + 7.0f * static_cast<float>(i);
            Mesh("Post", MeshRenderer::Shape::Box, {side * 1.75f, 0.9f, z}, {0.12f, 1.8f, 0.12f},
                 nullptr, Color::Hex(0xE9E2F5));
            Mesh("Bulb", MeshRenderer::Shape::Box, {side * 1.75f, 1.88f, z}, {0.3f, 0.18f, 0.3f},
                 nullptr, Color::Hex(0xFFF3B0));
            MeshRenderer& beam = Mesh("Beam", MeshRenderer::Shape::Board, {side * 1.5f, -0.05f, z},
                                      {1.1f, 1.9f, 0.01f}, nullptr);
            // At most the first of the eight calls draws the cone; the others find it in the
            // library.
            beam.sprite = BeamSprite();
        }
    }
    // The gate sign on two posts across the catwalk.
    for (float side : {-1.0f, 1.0f})
        Mesh("SignPost", MeshRenderer::Shape::Box, {side * 1.55f, 1.25f, 9}, {0.14f, 2.5f, 0.14f},
             nullptr, Color::Hex(0xF4EEFF));
    MeshRenderer& sign =
        Mesh("Sign", MeshRenderer::Shape::Board, {0, 1.7f, 9}, {3.4f, 1.3f, 0.05f}, nullptr);
    sign.sprite = SignSprite(themes);
}

// A paper doll wearing one theme's pieces; the face is child 0 so it can blink.
GameObject& Doll(const char* name, Vec3 pos, const std::string& theme,
                 const std::vector<std::string>& slots) {
    GameObject& o = CreateObject(name);
    o.transform.localPosition = pos;
    o.AddComponent<Figure>();
    o.AddComponent<Animator>();
    // Adds one sprite as a child of the doll. Picture and box are both looked up by the sprite's
    // name, so a layer needs no coordinates of its own here.
    auto layer = [&](const std::string& sprite, int order, FigureLayer::Part part) -> GameObject& {
        GameObject& child = CreateObject(sprite, &o);
        FigureLayer& l = child.AddComponent<FigureLayer>();
        l.sprite = Art().FindSprite(sprite);
        game::OutfitArt::Box b = game::OutfitArt::DollBox(sprite);
        l.x = b.x;
        l.y = b.y;
        l.w = b.w;
        l.h = b.h;
        l.order = order;
        l.part = part;
        return child;
    };
    // Created before the body although its order is higher: Build fetches the face's animator with
    // Child(0), while the order value carries the layering. Creating another layer first would
    // hand Build the wrong child.
    GameObject& face = layer("doll_face", 1, FigureLayer::Part::Head);
    face.GetComponent<FigureLayer>()->blinkSprite = Art().FindSprite("doll_face_blink");
    face.AddComponent<Animator>();
    layer("doll_body", 0, FigureLayer::Part::Body);
    layer("doll_hair", 2, FigureLayer::Part::Head);
    for (const std::string& slot : slots) {
        // A slot not named below keeps order 3 on the body. "下装" also keeps 3 and changes just the
        // part, so "衣物" with 4 comes above it.
        int order = 3;
        FigureLayer::Part part = FigureLayer::Part::Body;
        if (slot == "下装") part = FigureLayer::Part::Legs;
        if (slot == "衣物") order = 4;
        // The comma makes both assignments one statement under the if; with a semicolon between
        // them, the part would be set whatever the slot.
        if (slot == "脚部") order = 5, part = FigureLayer::Part::Feet;
        if (slot == "头部") order = 6, part = FigureLayer::Part::Head;
        if (slot == "配饰") order = 7, part = FigureLayer::Part::Arms;
        // Theme and slot joined give the sprite name, as in "街头_衣物", which the tip popup shows
        // too.
        layer(theme + "_" + slot, order, part);
    }
    return o;
}

// ---- Popups: templates registered by name, each look-up builds a fresh card.

void CloseButton(GameObject& card, float w) {
    // On a card 300 wide the button runs from 196 to 316 and starts at -16, so it hangs over the
    // top right corner by 16 both ways.
    Button& close = MakeButton(card, "Close", "", w - 104, -16, 120, 120, kPink);
    // Centred across the 120 wide face, with 28 on either side, but set higher than the middle, 22
    // above and 34 below, to clear the lip.
    Picture(close.gameObject(), "X", "ui_close", 28, 22, 64, 64);
    // The popup is looked up on the press, not while building, so the card can be built before its
    // Popup component is there. The card is held by reference; it is the parent of this button.
    close.AddListener([&card] {
        if (auto* p = card.GetComponentInParent<Popup>()) p->Close();
    });
}

// A popup's card placed at (x, y), growing and shrinking about its centre.
void PlacePopup(GameObject& root, float x, float y, float w, float h) {
    auto& rt = root.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = {0.5f, 0.5f};
    rt.size = {w, h};
    // The pivot is the centre, so the position has to be the centre as well: the reward card at
    // (18, 540), sized 300 by 430, goes to (168, 755).
    root.transform.localPosition = {x + w * 0.5f, y + h * 0.5f, 0};
}

void BuildRewardPopup(GameObject& root) {
    PlacePopup(root, 18, 540, 300, 430);
    GameObject& card = Card(root, "Card", 0, 0, 300, 430);
    // Starts 30 above the card's top edge, with margins of 24 left and right of its 252 width.
    Panel(card, "Band", 24, -30, 252, 84, kViolet, 42, true);
    Label(card, "Title", "Reward", 34, -30, 232, 76, 46);
    Picture(card, "Trophy", "ui_trophy", 90, 62, 120, 110);
    // Rating stars: the last one partly filled shows the image fill.
    for (int i = 0; i < 3; ++i) {
        // Stars start at 42, 118 and 194; the last ends at 258, which leaves the same 42 on the
        // right of the card.
        float x = 42.0f + 76.0f * static_cast<float>(i);
        // A dimmed star lies behind each bright one, so the part of the last star that its fill
        // leaves out still shows a shape.
        Image& back = Picture(card, "StarBack", "ui_star", x, 176, 64, 64);
        back.color = Color(120, 100, 140, 90);
        Image& star = Picture(card, "Star", "ui_star", x, 176, 64, 64);
        if (i == 2) {
            star.fillMethod = Image::Fill::Horizontal;
            star.SetFillAmount(0.55f);
        }
    }
    Text& gain = Label(card, "Gain", "+50", 20, 238, 260, 54, 50);
    gain.color = Color::Hex(0xFFC83D);
    Button& claim = MakeButton(card, "Claim", "Claim", 36, 294, 228, 120, kGreen);
    // The popup is expected on the root itself, so no search through parents is needed, unlike in
    // CloseButton, which starts from the card.
    claim.AddListener([&root] {
        if (auto* p = root.GetComponent<Popup>()) p->Close();
    });
}

void BuildTipPopup(GameObject& root) {
    // Mirrors the reward card: 762 plus 300 leaves 18 to the right edge of the 1080 wide layout,
    // the same margin the other has on the left.
    PlacePopup(root, 762, 540, 300, 430);
    GameObject& card = Card(root, "Card", 0, 0, 300, 430);
    // Narrower than the reward card's band, because it has to end at 194, just before the close
    // button that starts at 196.
    Panel(card, "Band", 24, -30, 170, 84, kPink, 42, true);
    Label(card, "Title", "Tip", 34, -30, 150, 76, 46);
    Picture(card, "Backdrop", "piece_backdrop", 70, 66, 160, 160);
    // Inset by 12 on each side of the 160 wide backdrop, which centres the piece on it.
    Picture(card, "Piece", "街头_衣物", 82, 78, 136, 136);
    Text& tip = Label(card, "Tip", "Tap a piece to dress up, match the theme to win!", 24, 234, 252,
                      180, 33);
    tip.color = UiLook::kInk;
    tip.outline = 0;
    CloseButton(card, 300);
}

void RegisterPopups() {
    PopupRegistry::Register(DemoUiScene::kRewardPopup, Template{"", BuildRewardPopup});
    PopupRegistry::Register(DemoUiScene::kTipPopup, Template{"", BuildTipPopup});
}

// ---- The HUD: a view shown with its animation.

void BuildHud(GameObject& canvas, DemoUiScene& demo) {
    GameObject& hud = Box(canvas, "HudView", 0, 0, 1080, 200);
    demo.hud = &hud.AddComponent<View>();
    // Stays inactive until Start calls Show, so the HUD is not already standing there before its
    // animation.
    hud.SetActive(false);

    Image& levelRim =
        Panel(hud, "LevelPill", 30, 44, 520, 116, Color(255, 255, 255, 230), 58, true);
    Panel(levelRim.gameObject(), "Fill", 6, 6, 508, 104, Color(91, 50, 184), 52);
    Text& level = Label(hud, "Level", "LEVEL 7", 60, 50, 200, 56, 44);
    level.align = Text::Align::Left;
    ProgressBar& bar = Box(hud, "Progress", 60, 108, 460, 34).AddComponent<ProgressBar>();
    // Agrees with the "60%" written below until Update takes over both.
    bar.SetValue(0.6f);
    demo.bar = &bar;
    Text& pct = Label(hud, "Percent", "60%", 300, 50, 220, 56, 40);
    pct.align = Text::Align::Right;
    pct.color = Color::Hex(0xFFE27A);
    demo.percent = &pct;

    Image& gemRim = Panel(hud, "GemPill", 650, 44, 400, 116, Color(255, 255, 255, 230), 58, true);
    Panel(gemRim.gameObject(), "Fill", 6, 6, 388, 104, Color(91, 50, 184), 52);
    Picture(hud, "Gem", "ui_diamond", 662, 50, 104, 104);
    Label(hud, "Gems", "1 250", 770, 50, 250, 104, 60);
}

// ---- The bottom sheet: buttons, fields, a wheel and every language.

void BuildSheet(GameObject& canvas, DemoUiScene& demo) {
    GameObject& sheet = Card(canvas, "Sheet", 16, 990, 1048, 914);
    Button& play = MakeButton(sheet, "Play", "PLAY", 36, 30, 318, 134, kPink);
    play.AddListener([] {
        // Each look-up through Get builds a fresh card, so without this test a second press would
        // put another copy over the open one.
        if (!PopupRegistry::FindOpen(DemoUiScene::kRewardPopup))
            if (Popup* p = PopupRegistry::Get(DemoUiScene::kRewardPopup)) p->Show();
    });
    Button& held = MakeButton(sheet, "Held", "Pressed", 366, 30, 318, 134, kViolet);
    held.AddListener([] {
        if (!PopupRegistry::FindOpen(DemoUiScene::kTipPopup))
            if (Popup* p = PopupRegistry::Get(DemoUiScene::kTipPopup)) p->Show();
    });
    // Start uses this reference to find the button it presses.
    demo.heldButton = &held;
    Button& locked = MakeButton(sheet, "Locked", "Locked", 696, 30, 318, 134, kPink);
    locked.interactable = false;
    // The lock goes left of the label, which moves over to make room.
    Picture(locked.gameObject(), "Lock", "ui_lock", 22, 30, 64, 64);
    locked.gameObject().FindChild("Label")->transform.localPosition.x = 84;
    // The width goes from 278 to 214, the same 64 by which the label moved from 20 to 84, so its
    // right end stays 20 inside the face.
    locked.gameObject().FindChild("Label")->GetComponent<RectTransform>()->size.x = 318 - 104;

    InputField& name = Box(sheet, "Name", 36, 192, 430, 120).AddComponent<InputField>();
    name.placeholder = "Your name";
    name.SetText("Mia");
    name.characterLimit = 16;
    InputField& empty = Box(sheet, "Empty", 480, 192, 360, 120).AddComponent<InputField>();
    empty.placeholder = "Type here";
    GameObject& wheel = Box(sheet, "Wheel", 864, 184, 136, 136);
    Image& wheelImage = wheel.AddComponent<Image>();
    wheelImage.sprite = WheelSprite();
    // Update turns this object by its transform, so whatever is made its child would turn with it.
    demo.wheel = &wheel;
    // A child of the sheet and not of the wheel, so it keeps still while the wheel turns. Its
    // centre, 910 + 22, matches the wheel's, 864 + 68, both 932.
    Picture(sheet, "Pointer", "ui_star", 910, 166, 44, 44);

    // One line per language, each in its own regional fonts.
    float y = 336;
    // Rows are 47 apart on a sheet 914 high, which leaves room for twelve: the twelfth starts at
    // 853 and ends at 901. More languages need a smaller step or a taller sheet.
    for (const auto& [lang, sample] : LanguageSamples()) {
        Panel(sheet, "Chip", 36, y + 5, 128, 38, kPink, 19);
        Text& code = Label(sheet, "Code", lang, 36, y + 5, 128, 38, 26);
        code.outline = 2;
        Text& line = Label(sheet, "Sample", sample, 180, y, 836, 48, 34);
        line.lang = lang;
        // Arabic reads from right to left, so its sample starts at the right edge of the row.
        line.align = lang == "ar" ? Text::Align::Right : Text::Align::Left;
        line.color = UiLook::kInk;
        line.outline = 0;
        y += 47;
    }
}

}  // namespace

bool DemoUiScene::Build(Scene& scene, const GameSceneSettings& settings) {
    // Has to be in place before the runway and the dolls: their CreateObject calls name no scene,
    // yet the dolls are looked up in this one below.
    Scene::BuildScope build(scene);
    // One sprite tells whether the outfit art is already in the library. This must come before the
    // dolls, which look up their layers by name.
    if (!Art().FindSprite("doll_body")) game::OutfitArt::Generate();
    // Starts from an empty registry, so building the card again does not add to the names of an
    // earlier build.
    PopupRegistry::Clear();
    RegisterPopups();

    const std::vector<std::string> themes = {"街头", "和服", "海滩"};
    BuildRunway(themes);
    Doll("Player", {-0.55f, 0, 0.6f}, "和服", {"衣物", "头部", "脚部", "配饰"});
    Doll("Rival", {0.55f, 0, 0.6f}, "街头", {"衣物", "下装", "脚部", "头部", "配饰"});

    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<UiRoot>();
    // Added before the HUD and the sheet are built, because both store their widgets in it.
    DemoUiScene& demo = canvas.AddComponent<DemoUiScene>();
    int i = 0;
    for (const char* name : {"Player", "Rival"}) {
        GameObject* doll = scene.Find(name);
        doll->GetComponent<Animator>()->SetBool("Show", i == 0);
        doll->GetComponent<Animator>()->SetInteger("Dance", i == 0 ? 0 : 1);
        // The index moves on only here, so the lines above see 0 for Player and 1 for Rival:
        // Player gets Show true and Dance 0, Rival gets Show false and Dance 1.
        demo.faces[i++] = doll->Child(0).GetComponent<Animator>();
    }
    BuildHud(canvas, demo);
    BuildSheet(canvas, demo);

    // Without options the language stays empty.
    std::string lang = settings.options ? settings.options->lang : std::string();
    FrameRenderer::InstallOn(scene, settings.display, lang);
    return true;
}

void DemoUiScene::Start() {
    if (hud) hud->Show();
    for (const char* name : {kRewardPopup, kTipPopup})
        if (Popup* p = PopupRegistry::Get(name)) p->Show();
    // Hold a finger on one button so its pressed look is on show.
    if (heldButton)
        if (UiRoot* root = UiRoot::Main()) {
            // Laid out now, so that the button's centre can be read before the first frame has
            // placed it.
            root->Layout();
            UiPoint c = UiRoot::CenterOf(*heldButton);
            InputEvent down;
            down.type = InputEvent::Type::PointerDown;
            down.x = c.x;
            down.y = c.y;
            // No matching release is sent, so the button stays down.
            root->HandleEvent(down);
        }
}

void DemoUiScene::Update() {
    float t = static_cast<float>(scene().GameTime());
    if (bar) {
        // Swings between 0.20 and 0.90, one full cycle in about 7.9 seconds. The value comes from
        // the game time and not from a running sum, so the frame rate does not change the pace.
        bar->SetValue(0.55f + 0.35f * std::sin(t * 0.8f));
        // Read back from the bar, so text and bar agree. Adding 0.5 before the cast rounds to the
        // nearest whole: 0.678 gives 68.3 and shows 68%.
        if (percent)
            percent->text = std::to_string(static_cast<int>(bar->Value() * 100 + 0.5f)) + "%";
    }
    // 40 degrees a second, a full turn in 9 seconds; also set from the time, so no error builds
    // up.
    if (wheel) wheel->transform.SetLocalEulerAngles({0, 0, -40.0f * t});
    blinkClock_ += scene().DeltaTime();
    // The clock restarts at zero, so the time by which a frame overshoots 2.6 seconds is dropped
    // and the gap is slightly longer than that.
    if (blinkClock_ > 2.6f) {
        blinkClock_ = 0;
        for (auto& face : faces)
            if (face) face->SetTrigger("zy");
    }
}

bool BuildDemoUiScene(Scene& scene, const GameSceneSettings& settings) {
    return DemoUiScene::Build(scene, settings);
}
