/*
 * The shared kit the screens are built from. Box and Fill create a child with a rectangle; Panel,
 * Label, Ink and others add the look to an object, and the larger helpers combine these into
 * buttons, lists, cards and layers. Most return what they made, so a caller can adjust it at once.
 * Objects belong to the scene of their parent, and the references handed back do not own them.
 */
#include "game/screens/UiBuild.hpp"

#include "engine/core/Assets.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/DialogKeys.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/View.hpp"
#include "game/services/LocalizedText.hpp"
#include "game/services/RtlLayout.hpp"

using namespace engine;

namespace uibuild {

// Places the child by its top left corner, measured from the parent's, with y down. Anchored takes
// the size before the position, the reverse of the order here.
GameObject& Box(GameObject& parent, const char* name, float x, float y, float w, float h) {
    GameObject& o = parent.scene().CreateObject(name, &parent);
    o.AddComponent<RectTransform>().Anchored({0, 0}, w, h, x, y);
    return o;
}

// Takes its size from the parent, so it follows when the parent is resized.
GameObject& Fill(GameObject& parent, const char* name) {
    GameObject& o = parent.scene().CreateObject(name, &parent);
    o.AddComponent<RectTransform>().Stretch();
    return o;
}

// The image catches taps unless the caller clears raycastTarget, which drawn parts lying on a
// button need.
Image& Panel(GameObject& object, Color color, float radius, bool shadow) {
    auto& image = object.AddComponent<Image>();
    image.color = color;
    image.cornerRadius = radius;
    image.shadow = shadow;
    return image;
}

Text& Label(GameObject& object, const std::string& text, float size, const char* label,
            Text::Align align) {
    auto& t = object.AddComponent<Text>();
    t.text = text;
    t.fontSize = size;
    t.align = align;
    // Without a label the text stays as given, which suits signs and languages' own names. With
    // one, the text is tied to the translation table.
    if (label) object.AddComponent<LocalizedText>().label = label;
    return t;
}

const Color kInk = Color(60, 30, 90);

Text& Ink(GameObject& object, const std::string& text, float size, const char* label,
          Text::Align align) {
    // Colour and outline are set after Label: dark ink on a light card reads without an outline.
    Text& t = Label(object, text, size, label, align);
    t.color = kInk;
    t.outline = 0;
    return t;
}

const Sprite* Picture(const std::string& name) {
    return AssetLibrary::Global().FindSprite(name);
}

Image& PictureBox(GameObject& parent, const char* name, const std::string& sprite, float x, float y,
                  float w, float h) {
    auto& image = Box(parent, name, x, y, w, h).AddComponent<Image>();
    image.sprite = Picture(sprite);
    image.preserveAspect = true;
    // A picture is decoration, so taps go through to the button or card under it.
    image.raycastTarget = false;
    return image;
}

engine::Button& Button(GameObject& parent, const char* name, float x, float y, float w, float h,
                       Color face, const std::string& caption, const char* label, float fontSize) {
    GameObject& o = Box(parent, name, x, y, w, h);
    // The corners follow the height: a button of 120 gets a radius of 48.
    Panel(o, face, h * 0.4f);
    auto& button = o.AddComponent<engine::Button>();
    // Keep the caption the first child: BuildEndActionPanel reaches it by index.
    GameObject& text = Fill(o, "caption");
    Label(text, caption, fontSize, label);
    return button;
}

void Badge(GameObject& button, const char* label, float x) {
    // Starts 34 above the button's top edge and is 64 high, so its lower 30 units overlap the
    // button. The caption keeps 8 free at both ends.
    GameObject& tag = Box(button, "Badge", x, -34, 200, 64);
    Panel(tag, Color::Hex(0xFFD23F), 26, false).raycastTarget = false;
    Text& text = Label(Box(tag, "caption", 8, 0, 184, 64), "", 34, label);
    text.color = Color::Hex(0x3C1858);
    text.outline = 0;  // dark on yellow reads without one
}

RectTransform& ScrollList(GameObject& parent, const char* name, const char* content, float x,
                          float y, float w, float h, float spacing) {
    GameObject& viewport = Box(parent, name, x, y, w, h);
    // Invisible, but it gives a drag that starts between the entries something to land on.
    viewport.AddComponent<Image>().color = Color(255, 255, 255, 0);
    viewport.AddComponent<RectMask>();
    auto& list = viewport.AddComponent<ScrollRect>();
    GameObject& entries = viewport.scene().CreateObject(content, &viewport);
    auto& rect = entries.AddComponent<RectTransform>();
    // The content takes the viewport's width and hangs from its top edge. With the pivot on that
    // edge, added height goes downwards and the first entry stays in place. It starts empty, at
    // height 0.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 0};
    rect.pivot = {0.5f, 0};
    rect.size = {0, 0};
    entries.AddComponent<VerticalStack>().spacing = spacing;
    list.content = &rect;
    return rect;
}

GameObject& PopupBackdrop(GameObject& root) {
    root.AddComponent<Popup>();
    root.AddComponent<RectTransform>().Stretch();
    root.AddComponent<Image>().color = kPopupDim;
    return root;
}

GameObject& PopupCard(GameObject& root, float y, float h) {
    // Centred on the canvas: 70 on both sides of 940.
    GameObject& card = Box(root, "Panel", 70, y, 940, h);
    Panel(card, kPopupCard, 48).raycastTarget = false;
    return card;
}

void ClosePopup(GameObject& root) {
    // An object without a Popup is left alone.
    if (auto* popup = root.GetComponent<Popup>()) popup->Close();
}

void PopupKeys(GameObject& root, engine::Button* primary, engine::Button* decline) {
    auto& keys = root.AddComponent<DialogKeys>();
    keys.primary = primary;
    keys.decline = decline;
}

engine::Button& CloseControl(GameObject& card) {
    // The right edge is at 916 of the card's 940, the same 24 as above it; a radius of 55 makes it
    // round.
    GameObject& box = Box(card, "close", 806, 24, 110, 110);
    Panel(box, kPopupGrey, 55, false);
    PictureBox(box, "X", "ui_close", 22, 22, 66, 66);
    card.AddComponent<RtlLayout>().mirrored.push_back(box.GetComponent<RectTransform>());
    // It comes without a listener: the caller decides what closing does.
    return box.AddComponent<engine::Button>();
}

GameObject& ModalLayer(GameObject& canvas, const char* name, float y, float h, GameObject** panel) {
    GameObject& layer = Fill(canvas, name);
    layer.AddComponent<Image>().color = Color(20, 8, 30, 170);  // dim
    *panel = &Box(layer, "Panel", 90, y, 900, h);
    Panel(**panel, Color(60, 24, 92), 48);
    layer.SetActive(false);
    return layer;
}

void MirrorInArabic(GameObject& row, std::vector<GameObject*> boxes, std::vector<Text*> texts) {
    auto& rtl = row.AddComponent<RtlLayout>();
    for (GameObject* box : boxes) rtl.mirrored.push_back(box->GetComponent<RectTransform>());
    rtl.aligned = std::move(texts);
    // Applied at once, so the row is already right on return. The test is for right-to-left
    // reading in general, whatever the name says. The boxes need a RectTransform, because the
    // pointers go into the list unchecked.
    rtl.Apply(RtlLayout::RightToLeft());
}

}  // namespace uibuild
