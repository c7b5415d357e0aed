/*
 * Builds the popups for match results, unlocked pieces, ranking, renaming, special offer and
 * rating, plus a small toast for a new piece. The Register functions store builders by name in
 * PopupRegistry, and a popup's objects are made only when its builder runs. A builder puts the
 * controller on the root, lays out a card, hands the controller its labels and buttons, and
 * connects the buttons to controller methods and to closing. The callbacks capture controller and
 * root by reference, so they are valid only while the popup lives. Positions are written for
 * left-to-right reading, and RtlLayout mirrors the listed boxes for Arabic.
 */
#include "game/scene/MetaPopups.hpp"

#include "engine/core/Assets.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/DialogKeys.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/View.hpp"
#include "game/data/DataManager.hpp"
#include "game/meta/Defeat.hpp"
#include "game/meta/LeaderBoard.hpp"
#include "game/meta/NewUnlocked.hpp"
#include "game/meta/PieceToast.hpp"
#include "game/meta/Rate.hpp"
#include "game/meta/Rename.hpp"
#include "game/meta/SpecialOffer.hpp"
#include "game/meta/Victory.hpp"
#include "game/screens/UiBuild.hpp"
#include "game/services/LabelText.hpp"
#include "game/services/Labels.hpp"
#include "game/services/LanguageRepo.hpp"
#include "game/services/RtlLayout.hpp"

using namespace engine;
using namespace uibuild;

namespace {

const Color kGreen = Color::Hex(0x2FC46B);
const Color kGrey = Color::Hex(0xB9A7C9);
const Color kRow(255, 255, 255, 235);
const Color kPlayerRow = Color::Hex(0xFFD166);

// Enter or Space press `primary`, Escape `decline`.
void Keys(GameObject& root, engine::Button* primary, engine::Button* decline) {
    // `decline` may be null: popups with a single way out pass nullptr and leave Escape without a
    // button.
    auto& keys = root.AddComponent<DialogKeys>();
    keys.primary = primary;
    keys.decline = decline;
}

// The popup root: the controller's object, stretched over a dimmed backdrop.
GameObject& Backdrop(GameObject& root) {
    // Close() looks for this component on the root; without it the closing buttons would do
    // nothing.
    root.AddComponent<Popup>();
    root.AddComponent<RectTransform>().Stretch();
    root.AddComponent<Image>().color = kPopupDim;
    return root;
}

GameObject& Card(GameObject& root, float y, float h) {
    GameObject& card = Box(root, "Panel", 70, y, 940, h);
    // The panel itself takes no taps and leaves them to the controls laid on it. Children are
    // placed in the card's own coordinates, 940 wide.
    Panel(card, kPopupCard, 48).raycastTarget = false;
    return card;
}

void Close(GameObject& root) {
    if (auto* popup = root.GetComponent<Popup>()) popup->Close();
}

// Lays `boxes` of `row` out from the right in Arabic. At once, rather than on the row's
// first frame: rows spawned on their popup's first frame would read left to right for
// a frame.
void MirrorInArabic(GameObject& row, std::vector<GameObject*> boxes,
                    std::vector<Text*> texts = {}) {
    auto& rtl = row.AddComponent<RtlLayout>();
    // Each box must already have its RectTransform, since the pointer is stored here. Apply comes
    // after both lists are filled because it works on what they hold.
    for (GameObject* box : boxes) rtl.mirrored.push_back(box->GetComponent<RectTransform>());
    rtl.aligned = std::move(texts);
    rtl.Apply(RtlLayout::RightToLeft());
}

// An amount with its icon in a pill, the icon leading; returns the amount's label.
Text& AmountPill(GameObject& parent, const char* name, const char* icon, float x, float y) {
    GameObject& pill = Box(parent, name, x, y, 380, 130);
    Panel(pill, Color(60, 24, 92, 220), 65, false).raycastTarget = false;
    Image& picture = PictureBox(pill, "icon", icon, 16, 15, 100, 100);
    // The label has to stay a direct child of the pill: BuildVictory reaches the pill through this
    // label's Parent().
    Text& amount = Label(Box(pill, "amount", 120, 0, 240, 130), "0", 70);
    MirrorInArabic(pill, {&picture.gameObject(), &amount.gameObject()});
    return amount;
}

void BuildVictory(GameObject& root) {
    Backdrop(root);
    Victory& v = root.AddComponent<Victory>();
    GameObject& card = Card(root, 300, 1320);
    Label(Box(card, "title", 0, 30, 940, 150), "You Win!", 110, labels::kWin);
    // Each pill is 380 wide, so the first spans 70 to 450 and the second 490 to 870, which leaves
    // 70 free at both edges of the card.
    v.奖杯 = &AmountPill(card, "trophies", "ui_trophy", 70, 210);
    v.钻石 = &AmountPill(card, "diamonds", "ui_diamond", 490, 210);
    // Trophies are read first; the next outfit's bar fills from the reader's side.
    auto& rtl = card.AddComponent<RtlLayout>();
    // This swaps the two pills as wholes; what is inside each pill was already mirrored by
    // AmountPill.
    rtl.mirrored = {v.奖杯->gameObject().Parent()->GetComponent<RectTransform>(),
                    v.钻石->gameObject().Parent()->GetComponent<RectTransform>()};

    Ink(Box(card, "caption", 0, 380, 940, 80), "Next outfit", 56, labels::kNextOutfit);
    v.背景 = &PictureBox(card, "backdrop", "piece_backdrop", 300, 470, 340, 340);
    // Inset by 20 on each side of the backdrop: 300 + 20 = 320, and 340 - 40 = 300. Both boxes
    // start with the backdrop sprite, and the controller holds the pointers to change them.
    v.图片 = &PictureBox(card, "picture", "piece_backdrop", 320, 490, 300, 300);
    GameObject& barObj = Box(card, "bar", 120, 850, 700, 56);
    v.进度条 = &barObj.AddComponent<ProgressBar>();
    v.进度条->fillColor = kBrandPink;
    rtl.bars = {v.进度条};

    GameObject& b1 = Box(card, "B1", 0, 950, 940, 190);
    v.rvButton = &uibuild::Button(b1, "double", 120, 0, 700, 170, kBrandViolet, "Claim x2",
                                  labels::kClaimX2, 76);
    // This button does not close the popup itself, unlike the plain claim below.
    v.rvButton->AddListener([&v] { v.RvClaim(); });
    Badge(v.rvButton->gameObject(), labels::kVideo, 200);
    v.B1 = &b1;
    GameObject& b2 = Box(card, "B2", 0, 1160, 940, 140);
    v.claimButton =
        &uibuild::Button(b2, "claim", 220, 0, 500, 130, kBrandPink, "Claim", labels::kClaim, 64);
    // Claim runs before Close, while the popup and its controller are still whole.
    v.claimButton->AddListener([&v, &root] {
        v.Claim();
        Close(root);
    });
    v.B2 = &b2;
    // Enter takes the plain claim, not the video one, and Escape has no button here.
    Keys(root, v.claimButton, nullptr);
}

void BuildDefeat(GameObject& root) {
    Backdrop(root);
    Defeat& d = root.AddComponent<Defeat>();
    GameObject& card = Card(root, 560, 760);
    Label(Box(card, "title", 0, 40, 940, 160), "You Lose", 110, labels::kLose);
    PictureBox(card, "splash", "ui_close", 370, 230, 200, 200);
    d.tryAgain = &uibuild::Button(card, "try again", 170, 520, 600, 170, kBrandPink, "Try Again",
                                  labels::kRetry, 76);
    // The popup closes after TryAgain without asking for a result, so there is no way to stay on
    // this card.
    d.tryAgain->AddListener([&d, &root] {
        d.TryAgain();
        Close(root);
    });
    Keys(root, d.tryAgain, nullptr);
}

void BuildNewUnlocked(GameObject& root) {
    Backdrop(root);
    NewUnlocked& n = root.AddComponent<NewUnlocked>();
    GameObject& card = Card(root, 330, 1260);
    Label(Box(card, "title", 0, 30, 940, 150), "New Outfit!", 104, labels::kNewOutfit);
    PictureBox(card, "backdrop", "piece_backdrop", 250, 200, 440, 440);
    // Inset by 30 within the backdrop: 250 + 30 = 280, and 440 - 60 = 380.
    n.Icon = &PictureBox(card, "piece", "piece_backdrop", 280, 230, 380, 380);

    n.rvButton = &uibuild::Button(card, "free", 120, 690, 700, 170, kBrandViolet, "Get It Free",
                                  labels::kUnlockFree, 70);
    // As with the video claim of the victory popup, closing is not done here.
    n.rvButton->AddListener([&n] { n.Free(); });
    Badge(n.rvButton->gameObject(), labels::kVideo, 200);

    // Put together by hand because three parts share the button: caption from 30 to 330, diamond
    // from 350 to 450, price from 450 to 680 of the 700 width.
    GameObject& buyObj = Box(card, "buy", 120, 890, 700, 170);
    Panel(buyObj, kGreen, 68);
    n.buy = &buyObj.AddComponent<engine::Button>();
    Text& buy = Label(Box(buyObj, "caption", 30, 0, 300, 170), "Buy", 70, labels::kBuy);
    Image& diamond = PictureBox(buyObj, "diamond", "ui_diamond", 350, 35, 100, 100);
    n.money =
        &Label(Box(buyObj, "price", 450, 0, 230, 170), "1500", 70, nullptr, Text::Align::Left);
    MirrorInArabic(buyObj, {&buy.gameObject(), &diamond.gameObject(), &n.money->gameObject()},
                   {n.money});
    // Closes only when Diamond() returns true. Otherwise the popup stays, and the player can still
    // take the video or decline.
    n.buy->AddListener([&n, &root] {
        if (n.Diamond()) Close(root);
    });

    n.decline = &uibuild::Button(card, "no thanks", 270, 1090, 400, 120, kGrey, "No Thanks",
                                 labels::kNoThanks, 52);
    n.decline->AddListener([&n, &root] {
        n.LoseIt();
        Close(root);
    });
    // Enter buys and Escape declines; the video button has no key of its own.
    Keys(root, n.buy, n.decline);
}

// One rival row: rank, name, then a box holding the trophy icon and the trophies; all of
// it read from the right in Arabic.
void BuildRankRow(GameObject& row) {
    // The list starts at 20 in the card and the row at 20 in the list, so rows line up with the
    // two header rows, which start at 40. The vertical place comes from the stack that holds the
    // rows.
    row.AddComponent<RectTransform>().Anchored({0, 0}, 860, 170, 20, 0);
    Panel(row, kRow, 40, false).raycastTarget = false;
    Text& rank = Ink(Box(row, "rank", 20, 0, 200, 170), "0", 56);
    // The name ends short of the trophy icon: a long one wraps or shrinks inside it.
    Text& name = Ink(Box(row, "name", 230, 0, 350, 170), "", 52, nullptr, Text::Align::Left);
    GameObject& trophies = Box(row, "trophies", 600, 0, 260, 170);
    Image& icon = PictureBox(trophies, "icon", "ui_trophy", 0, 45, 80, 80);
    Text& amount =
        Ink(Box(trophies, "amount", 90, 0, 160, 170), "0", 52, nullptr, Text::Align::Left);
    // The trophies box is listed together with its two children: the box moves to the other side
    // of the row, and the icon and amount swap places inside it. Leaving either level out would
    // mix the two reading directions.
    MirrorInArabic(row,
                   {&rank.gameObject(), &name.gameObject(), &trophies, &icon.gameObject(),
                    &amount.gameObject()},
                   {&name, &amount});
}

// The player's row and the rival's above share one look but for the colour.
struct RowLabels {
    Text* rank;
    Text* name;
    Text* trophies;
};
RowLabels HeaderRow(GameObject& card, const char* name, float y, Color colour) {
    // Starting at 40 with a width of 860 leaves 40 on the right of the 940 card as well.
    GameObject& row = Box(card, name, 40, y, 860, 160);
    Panel(row, colour, 40, false).raycastTarget = false;
    RowLabels r;
    r.rank = &Ink(Box(row, "rank", 20, 0, 200, 160), "0", 56);
    r.name = &Ink(Box(row, "name", 230, 0, 330, 160), "", 52, nullptr, Text::Align::Left);
    Image& icon = PictureBox(row, "icon", "ui_trophy", 600, 40, 80, 80);
    r.trophies = &Ink(Box(row, "amount", 690, 0, 160, 160), "0", 52, nullptr, Text::Align::Left);
    MirrorInArabic(row,
                   {&r.rank->gameObject(), &r.name->gameObject(), &icon.gameObject(),
                    &r.trophies->gameObject()},
                   {r.name, r.trophies});
    return r;
}

void BuildRank(GameObject& root, const std::string& names) {
    Backdrop(root);
    LeaderBoard& board = root.AddComponent<LeaderBoard>();
    board.nameConfig = names;
    board.placeholderName = LanguageRepo::GetTextByLabel(labels::kRival);
    // A missing translation falls back to the English word, so the placeholder is not blank.
    if (board.placeholderName.empty()) board.placeholderName = "Rival";
    GameObject& card = Card(root, 100, 1720);
    Label(Box(card, "title", 0, 20, 940, 130), "Leaderboard", 96, labels::kLeaderboard);
    GameObject& header = Box(card, "header", 70, 150, 380, 110);
    Panel(header, Color(60, 24, 92, 220), 55, false).raycastTarget = false;
    Image& icon = PictureBox(header, "icon", "ui_trophy", 20, 10, 90, 90);
    board.主奖杯 = &Label(Box(header, "amount", 110, 0, 250, 110), "0", 64);
    MirrorInArabic(header, {&icon.gameObject(), &board.主奖杯->gameObject()});

    RowLabels above = HeaderRow(card, "rival above", 290, kRow);
    // The fields beginning with T take the rival's row, and those without it take the player's own
    // row below.
    board.T排名 = above.rank;
    board.Tname = above.name;
    board.T奖杯 = above.trophies;
    RowLabels you = HeaderRow(card, "you", 460, kPlayerRow);
    board.排名 = you.rank;
    board.name = you.name;
    board.奖杯 = you.trophies;
    engine::Button& rename = uibuild::Button(card, "rename", 490, 150, 380, 110, kBrandViolet,
                                             "Rename", labels::kRename, 52);
    rename.AddListener([&board] { board.Rename(); });
    // The trophy header and the rename button trade sides; the other blocks of the card are left
    // where they are.
    MirrorInArabic(card, {&header, &rename.gameObject()});

    // The list: a clipped viewport whose content stacks the rows.
    GameObject& viewport = Box(card, "list", 20, 640, 900, 896);
    // With alpha 0 this image draws nothing. The row panels do not take touches, so it gives a
    // drag something to hit.
    viewport.AddComponent<Image>().color = Color(255, 255, 255, 0);
    viewport.AddComponent<RectMask>();
    auto& list = viewport.AddComponent<ScrollRect>();
    GameObject& content = viewport.scene().CreateObject("rows", &viewport);
    auto& contentRect = content.AddComponent<RectTransform>();
    contentRect.anchorMin = {0, 0};
    contentRect.anchorMax = {1, 0};
    contentRect.pivot = {0.5f, 0};
    // With anchors from 0 to 1 across, a width of 0 means exactly as wide as the viewport. The
    // height starts at 0 because there are no rows yet.
    contentRect.size = {0, 0};
    content.AddComponent<VerticalStack>().spacing = 14;
    list.content = &contentRect;
    // Despite its name this field gets the object that holds the rows, and the next one gets the
    // same object's rectangle.
    board.scorllBar = &content;
    board.Scroll = &contentRect;
    // Only the recipe for a row is given here; no row exists until the board makes one from it.
    board.RankPrefeb = Template{"RankRow", BuildRankRow};

    engine::Button& back = uibuild::Button(card, "continue", 170, 1560, 600, 140, kBrandPink,
                                           "Continue", labels::kContinue, 70);
    back.AddListener([&board] { board.Continue(); });
    board.Back = &back.gameObject();
    // Starts hidden, and this builder does not show it again: that is left to the board, which
    // holds the pointer.
    board.Back->SetActive(false);
    Keys(root, &back, nullptr);
}

void BuildRename(GameObject& root) {
    Backdrop(root);
    Rename& r = root.AddComponent<Rename>();
    GameObject& card = Card(root, 560, 700);
    Label(Box(card, "title", 0, 30, 940, 140), "Rename", 90, labels::kRename);
    GameObject& fieldObj = Box(card, "field", 90, 210, 760, 150);
    auto& field = fieldObj.AddComponent<InputField>();
    // Set before the starting text goes in, so that the current name meets the same limit as a
    // typed one.
    field.characterLimit = Rename::kMaxCharacters;
    field.fontSize = 60;
    field.placeholder = LanguageRepo::GetTextByLabel(labels::kEnterName);
    // The field starts from the current name, so OK without typing keeps it.
    if (DataManager::instance) {
        field.SetText(PlayerNameText(DataManager::instance->playerName));
        // Read back from the field, not from the DataManager, so that it matches the text the
        // player sees.
        r.name = field.Text();
    }
    r.input = &field;
    // Added after the starting text is set, so filling that in does not count as a change. This is
    // why r.name is assigned by hand above.
    field.AddChangeListener([&r](const std::string&) { r.Change(); });
    engine::Button& ok =
        uibuild::Button(card, "ok", 500, 450, 360, 150, kBrandPink, "OK", labels::kOk, 64);
    // Done runs first, while the field it may read still exists.
    ok.AddListener([&r, &root] {
        r.Done();
        Close(root);
    });
    engine::Button& cancel =
        uibuild::Button(card, "cancel", 80, 450, 360, 150, kGrey, "Cancel", labels::kCancel, 64);
    // Closes without calling Done, so an edited name is not taken over.
    cancel.AddListener([&root] { Close(root); });
    MirrorInArabic(card, {&cancel.gameObject(), &ok.gameObject()});  // OK trails the row
    Keys(root, &ok, &cancel);
}

// The round close control in a card's trailing top corner (top left in Arabic).
engine::Button& CloseControl(GameObject& card) {
    // Ends at 806 + 110 = 916, which leaves 24 to the card's edge, the same as the distance from
    // the top.
    GameObject& box = Box(card, "close", 806, 24, 110, 110);
    Panel(box, kGrey, 55, false);
    PictureBox(box, "X", "ui_close", 22, 22, 66, 66);
    // The layout goes on the card because the control moves within the card. The caller still has
    // to add a listener to the returned button.
    card.AddComponent<RtlLayout>().mirrored.push_back(box.GetComponent<RectTransform>());
    return box.AddComponent<engine::Button>();
}

void BuildSpecialOffer(GameObject& root) {
    Backdrop(root);
    SpecialOffer& offer = root.AddComponent<SpecialOffer>();
    GameObject& card = Card(root, 360, 1200);
    // Narrowed and centred (130 + 680 + 130 = 940) to make room for the close control, whichever
    // side it stands on.
    Label(Box(card, "title", 130, 30, 680, 150), "Special Offer", 96, labels::kSpecialOffer);
    engine::Button& close = CloseControl(card);
    close.AddListener([&root] { Close(root); });

    PictureBox(card, "backdrop", "piece_backdrop", 250, 190, 440, 440);
    offer.cloth = &PictureBox(card, "piece", "piece_backdrop", 280, 220, 380, 380);
    // What the piece would cost in diamonds; the video makes it free.
    GameObject& price = Box(card, "price", 290, 660, 360, 120);
    Panel(price, Color(60, 24, 92, 220), 60, false).raycastTarget = false;
    Image& diamond = PictureBox(price, "diamond", "ui_diamond", 24, 10, 100, 100);
    // The number is a starting text; the controller holds the label and can replace it.
    offer.money = &Label(Box(price, "amount", 130, 0, 210, 120), "1500", 64);
    MirrorInArabic(price, {&diamond.gameObject(), &offer.money->gameObject()});
    Ink(Box(card, "hint", 50, 800, 840, 130), "Watch a video to get it free!", 52,
        labels::kWatchVideoFree);

    offer.claim = &uibuild::Button(card, "claim", 170, 980, 600, 170, kBrandViolet, "Free",
                                   labels::kFree, 80);
    Badge(offer.claim->gameObject(), labels::kVideo, 200);
    // Does not close the popup here; only the close control does that directly.
    offer.claim->AddListener([&offer] { offer.Cliam(); });
    // Enter presses the video claim and Escape the round close control.
    Keys(root, offer.claim, &close);
}

void BuildRate(GameObject& root, const std::string& applicationId) {
    Backdrop(root);
    Rate& rate = root.AddComponent<Rate>();
    rate.applicationId = applicationId;
    GameObject& card = Card(root, 500, 900);
    Label(Box(card, "title", 130, 30, 680, 220), "Enjoying the game?", 68, labels::kRateTitle);
    engine::Button& close = CloseControl(card);
    // Five stars at 170, 290, 410, 530 and 650. They are plain pictures without listeners, so
    // tapping one does not choose a score.
    for (int k = 0; k < 5; ++k)
        PictureBox(card, "star", "ui_star", 170.0f + 120.0f * static_cast<float>(k), 270, 110, 110);
    Ink(Box(card, "text", 40, 400, 860, 100), "Rate us 5 stars!", 60, labels::kRateText);

    engine::Button& yes = uibuild::Button(card, "yes", 120, 540, 700, 160, kBrandPink, "Rate Now",
                                          labels::kRateYes, 70);
    engine::Button& no =
        uibuild::Button(card, "no", 220, 740, 500, 120, kGrey, "Not Now", labels::kRateNo, 56);
    // Each answer closes the prompt; close goes on the way no does.
    yes.AddListener([&rate, &root] {
        rate.rateYes();
        rate.yes();
        Close(root);
    });
    no.AddListener([&rate, &root] {
        rate.rateNo();
        rate.No();
        Close(root);
    });
    // Each answer makes two calls: one of its own (rateYes, rateNo or rateClose), then the shared
    // yes or No. Keeping rateClose separate lets the controller tell closing from refusing.
    close.AddListener([&rate, &root] {
        rate.rateClose();
        rate.No();
        Close(root);
    });
    // Escape presses the "no" button, so it counts as rateNo and not as rateClose.
    Keys(root, &yes, &no);
}

}  // namespace

void RegisterEndPopups() {
    PopupRegistry::Register("Victory", Template{"Victory", BuildVictory});
    PopupRegistry::Register("Defeat", Template{"Defeat", BuildDefeat});
    // GameSceneSaveProgress asks the registry for an open popup by this exact name, so a new name
    // has to be changed there too.
    PopupRegistry::Register("NewUnlocked", Template{"NewUnlocked", BuildNewUnlocked});
}

void RegisterRankPopups(const std::string& names) {
    PopupRegistry::Register(
        "Rank", Template{"Rank", [names](GameObject& root) { BuildRank(root, names); }});
    PopupRegistry::Register("Rename", Template{"Rename", BuildRename});
}

void RegisterOfferPopup() {
    // Whatever opens the offer must use this short key; it differs from the name of the controller
    // class.
    PopupRegistry::Register("so", Template{"so", BuildSpecialOffer});
}

void RegisterRatePopup(const std::string& applicationId) {
    // Captured by copy for the same reason as the rival names above.
    PopupRegistry::Register("Rate", Template{"Rate", [applicationId](GameObject& root) {
                                                 BuildRate(root, applicationId);
                                             }});
}

void BuildPieceToast(GameObject& canvas) {
    // Unlike the popups this is built at once under the given canvas. It has no dimmed backdrop,
    // no Popup component and no key handling, so it does not take over the screen.
    GameObject& root = Box(canvas, "PieceToast", 240, 260, 600, 520);
    PieceToast& toast = root.AddComponent<PieceToast>();
    Panel(root, kPopupCard, 48).raycastTarget = false;
    Label(Box(root, "title", 0, 20, 600, 110), "New Outfit!", 72, labels::kNewOutfit);
    PictureBox(root, "backdrop", "piece_backdrop", 140, 140, 320, 320);
    toast.picture = &PictureBox(root, "piece", "piece_backdrop", 160, 160, 280, 280);
    // Stays in the scene but hidden until something activates it; its picture starts as the plain
    // backdrop sprite.
    root.SetActive(false);
}
