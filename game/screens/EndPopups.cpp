/*
 * Builds the widgets of the end-of-match popups and the new-piece toast, and hands them to the
 * Victory, Defeat, NewUnlocked and PieceToast components. RegisterEndPopups gives the registry one
 * builder per popup name, and each builder lays out a card, stores widget pointers in its
 * component and connects the buttons. Listeners call the component first and close the popup
 * afterwards, except for the two video buttons, which leave it open.
 */
#include "game/screens/EndPopups.hpp"

#include "engine/core/Assets.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/meta/Defeat.hpp"
#include "game/meta/NewUnlocked.hpp"
#include "game/meta/PieceToast.hpp"
#include "game/meta/Victory.hpp"
#include "game/screens/UiBuild.hpp"
#include "game/services/Labels.hpp"
#include "game/services/RtlLayout.hpp"

using namespace engine;
using namespace uibuild;

namespace {

const Color kGreen = Color::Hex(0x2FC46B);

// An amount with its icon in a pill, the icon leading; returns the amount's label.
Text& AmountPill(GameObject& parent, const char* name, const char* icon, float x, float y) {
    GameObject& pill = Box(parent, name, x, y, 380, 130);
    Panel(pill, Color(60, 24, 92, 220), 65, false).raycastTarget = false;
    Image& picture = PictureBox(pill, "icon", icon, 16, 15, 100, 100);
    Text& amount = Label(Box(pill, "amount", 120, 0, 240, 130), "0", 70);
    MirrorInArabic(pill, {&picture.gameObject(), &amount.gameObject()});
    return amount;
}

void BuildVictory(GameObject& root) {
    PopupBackdrop(root);
    Victory& v = root.AddComponent<Victory>();
    GameObject& card = PopupCard(root, 300, 1320);
    Label(Box(card, "title", 0, 30, 940, 150), "You Win!", 110, labels::kWin);
    v.奖杯 = &AmountPill(card, "trophies", "ui_trophy", 70, 210);
    v.钻石 = &AmountPill(card, "diamonds", "ui_diamond", 490, 210);
    // Trophies are read first; the next outfit's bar fills from the reader's side.
    auto& rtl = card.AddComponent<RtlLayout>();
    // AmountPill returns the inner label, so the pill itself is reached as that label's parent.
    // Mirroring the label here would move the number inside its pill instead of swapping the two
    // pills.
    rtl.mirrored = {v.奖杯->gameObject().Parent()->GetComponent<RectTransform>(),
                    v.钻石->gameObject().Parent()->GetComponent<RectTransform>()};

    Ink(Box(card, "caption", 0, 380, 940, 80), "Next outfit", 56, labels::kNextOutfit);
    v.背景 = &PictureBox(card, "backdrop", "piece_backdrop", 300, 470, 340, 340);
    // Created after the backdrop so that it draws on top, and inset by 20 on each side: 300 within
    // 340.
    v.图片 = &PictureBox(card, "picture", "piece_backdrop", 320, 490, 300, 300);
    GameObject& barObj = Box(card, "bar", 120, 850, 700, 56);
    v.进度条 = &barObj.AddComponent<ProgressBar>();
    v.进度条->fillColor = kBrandPink;
    rtl.bars = {v.进度条};

    // Each button sits in a box of its own, so the component can show or hide the button with its
    // badge through one object.
    GameObject& b1 = Box(card, "B1", 0, 950, 940, 190);
    v.rvButton = &uibuild::Button(b1, "double", 120, 0, 700, 170, kBrandViolet, "Claim x2",
                                  labels::kClaimX2, 76);
    // Does not close the popup, unlike the plain claim below. The capture refers to the component
    // and not to a local of this function, so it holds while the popup exists.
    v.rvButton->AddListener([&v] { v.RvClaim(); });
    Badge(v.rvButton->gameObject(), labels::kVideo, 200);
    v.B1 = &b1;
    GameObject& b2 = Box(card, "B2", 0, 1160, 940, 140);
    v.claimButton =
        &uibuild::Button(b2, "claim", 220, 0, 500, 130, kBrandPink, "Claim", labels::kClaim, 64);
    // The claim runs while the popup that carries the component is still open; closing first could
    // leave v referring to a removed object.
    v.claimButton->AddListener([&v, &root] {
        v.Claim();
        ClosePopup(root);
    });
    v.B2 = &b2;
    // Without a decline button, the claim is the one action the keys are given.
    PopupKeys(root, v.claimButton, nullptr);
}

void BuildDefeat(GameObject& root) {
    PopupBackdrop(root);
    Defeat& d = root.AddComponent<Defeat>();
    GameObject& card = PopupCard(root, 560, 760);
    Label(Box(card, "title", 0, 40, 940, 160), "You Lose", 110, labels::kLose);
    PictureBox(card, "splash", "ui_close", 370, 230, 200, 200);
    d.tryAgain = &uibuild::Button(card, "try again", 170, 520, 600, 170, kBrandPink, "Try Again",
                                  labels::kRetry, 76);
    // Same order as the claim in Victory: the component acts first, then its popup closes.
    d.tryAgain->AddListener([&d, &root] {
        d.TryAgain();
        ClosePopup(root);
    });
    PopupKeys(root, d.tryAgain, nullptr);
}

void BuildNewUnlocked(GameObject& root) {
    PopupBackdrop(root);
    NewUnlocked& n = root.AddComponent<NewUnlocked>();
    GameObject& card = PopupCard(root, 330, 1260);
    Label(Box(card, "title", 0, 30, 940, 150), "New Outfit!", 104, labels::kNewOutfit);
    PictureBox(card, "backdrop", "piece_backdrop", 250, 200, 440, 440);
    n.Icon = &PictureBox(card, "piece", "piece_backdrop", 280, 230, 380, 380);

    n.rvButton = &uibuild::Button(card, "free", 120, 690, 700, 170, kBrandViolet, "Get It Free",
                                  labels::kUnlockFree, 70);
    // Only starts the free route; this listener leaves the popup open.
    n.rvButton->AddListener([&n] { n.Free(); });
    Badge(n.rvButton->gameObject(), labels::kVideo, 200);

    GameObject& buyObj = Box(card, "buy", 120, 890, 700, 170);
    Panel(buyObj, kGreen, 68);
    n.buy = &buyObj.AddComponent<engine::Button>();
    Text& buy = Label(Box(buyObj, "caption", 30, 0, 300, 170), "Buy", 70, labels::kBuy);
    Image& diamond = PictureBox(buyObj, "diamond", "ui_diamond", 350, 35, 100, 100);
    n.money =
        &Label(Box(buyObj, "price", 450, 0, 230, 170), "1500", 70, nullptr, Text::Align::Left);
    // The second list holds the price, the one left-aligned text in the row, so that its alignment
    // can turn along with its position.
    MirrorInArabic(buyObj, {&buy.gameObject(), &diamond.gameObject(), &n.money->gameObject()},
                   {n.money});
    // Closes only when Diamond reports success. On false the popup stays, and the player can still
    // take the free piece or decline.
    n.buy->AddListener([&n, &root] {
        if (n.Diamond()) ClosePopup(root);
    });

    n.decline = &uibuild::Button(card, "no thanks", 270, 1090, 400, 120, kPopupGrey, "No Thanks",
                                 labels::kNoThanks, 52);
    // The piece is given up before the popup closes, and the decline key below leads to this same
    // button.
    n.decline->AddListener([&n, &root] {
        n.LoseIt();
        ClosePopup(root);
    });
    PopupKeys(root, n.buy, n.decline);
}

}  // namespace

// Nothing is built here: the builders are passed uncalled, under the names by which the popups are
// looked up.
void RegisterEndPopups() {
    PopupRegistry::Register("Victory", Template{"Victory", BuildVictory});
    PopupRegistry::Register("Defeat", Template{"Defeat", BuildDefeat});
    PopupRegistry::Register("NewUnlocked", Template{"NewUnlocked", BuildNewUnlocked});
}

void BuildPieceToast(GameObject& canvas) {
    // Centred across the canvas: 240 + 600 + 240 = 1080.
    GameObject& root = Box(canvas, "PieceToast", 240, 260, 600, 520);
    PieceToast& toast = root.AddComponent<PieceToast>();
    Panel(root, kPopupCard, 48).raycastTarget = false;
    Label(Box(root, "title", 0, 20, 600, 110), "New Outfit!", 72, labels::kNewOutfit);
    PictureBox(root, "backdrop", "piece_backdrop", 140, 140, 320, 320);
    toast.picture = &PictureBox(root, "piece", "piece_backdrop", 160, 160, 280, 280);
    // Hidden only after the component has its picture pointer, so the toast is complete before it
    // is first shown.
    root.SetActive(false);
}
