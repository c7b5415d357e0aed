/*
 * Builds the leaderboard and rename popups and registers both by name. The builders create the
 * widgets and store pointers to them in LeaderBoard or Rename, which the button listeners then
 * call. The leaderboard has two fixed rows, for the player and the rival above, and a scroll list
 * whose rows come from a separate row template. In the rename popup the field is filled before its
 * change listener is attached, and OK commits the name before closing.
 */
#include "game/screens/LeaderboardPopups.hpp"

#include "engine/core/Assets.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/PopupRegistry.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/DataManager.hpp"
#include "game/meta/LeaderBoard.hpp"
#include "game/meta/Rename.hpp"
#include "game/screens/UiBuild.hpp"
#include "game/services/LabelText.hpp"
#include "game/services/Labels.hpp"
#include "game/services/LanguageRepo.hpp"

using namespace engine;
using namespace uibuild;

namespace {

const Color kRow(255, 255, 255, 235);
const Color kPlayerRow = Color::Hex(0xFFD166);

// One rival row: rank, name, then a box holding the trophy icon and the trophies; all of
// it read from the right in Arabic.
void BuildRankRow(GameObject& row) {
    row.AddComponent<RectTransform>().Anchored({0, 0}, 860, 170, 20, 0);
    Panel(row, kRow, 40, false).raycastTarget = false;
    Text& rank = Ink(Box(row, "rank", 20, 0, 200, 170), "0", 56);
    // The name ends short of the trophy icon: a long one wraps or shrinks inside it.
    Text& name = Ink(Box(row, "name", 230, 0, 350, 170), "", 52, nullptr, Text::Align::Left);
    // The icon and amount are placed relative to this box, so their 0 and 90 land at 600 and 690
    // in the row, the same columns HeaderRow uses.
    GameObject& trophies = Box(row, "trophies", 600, 0, 260, 170);
    Image& icon = PictureBox(trophies, "icon", "ui_trophy", 0, 45, 80, 80);
    Text& amount =
        Ink(Box(trophies, "amount", 90, 0, 160, 170), "0", 52, nullptr, Text::Align::Left);
    // The box and its contents are both listed: the box changes sides within the row, and the icon
    // and amount swap places within the box.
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
// Placed at 40 in the card, which matches the list's 20 plus the 20 inset of a ranked row, so the
// columns line up down the popup.
RowLabels HeaderRow(GameObject& card, const char* name, float y, Color colour) {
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
    PopupBackdrop(root);
    LeaderBoard& board = root.AddComponent<LeaderBoard>();
    board.nameConfig = names;
    board.placeholderName = LanguageRepo::GetTextByLabel(labels::kRival);
    // Used when the label has no text in the current language, so a rival without a name of its
    // own still gets one.
    if (board.placeholderName.empty()) board.placeholderName = "Rival";
    GameObject& card = PopupCard(root, 100, 1720);
    Label(Box(card, "title", 0, 20, 940, 130), "Leaderboard", 96, labels::kLeaderboard);
    GameObject& header = Box(card, "header", 70, 150, 380, 110);
    Panel(header, Color(60, 24, 92, 220), 55, false).raycastTarget = false;
    Image& icon = PictureBox(header, "icon", "ui_trophy", 20, 10, 90, 90);
    board.主奖杯 = &Label(Box(header, "amount", 110, 0, 250, 110), "0", 64);
    MirrorInArabic(header, {&icon.gameObject(), &board.主奖杯->gameObject()});

    // From top to bottom the card holds this row at 290 to 450, the player's at 460 to 620, the
    // list at 640 to 1536 and the continue button from 1560. Resizing one means shifting those
    // below it.
    RowLabels above = HeaderRow(card, "rival above", 290, kRow);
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
    MirrorInArabic(card, {&header, &rename.gameObject()});

    // The rival rows, in a list.
    RectTransform& rows = ScrollList(card, "list", "rows", 20, 640, 900, 896, 14);
    board.scorllBar = &rows.gameObject();
    board.Scroll = &rows;
    // Only the row's builder is stored here; no ranked row is created by this function.
    board.RankPrefeb = Template{"RankRow", BuildRankRow};

    engine::Button& back = uibuild::Button(card, "continue", 170, 1560, 600, 140, kBrandPink,
                                           "Continue", labels::kContinue, 70);
    back.AddListener([&board] { board.Continue(); });
    board.Back = &back.gameObject();
    // Starts hidden, and the board keeps the pointer so it can be shown later.
    board.Back->SetActive(false);
    PopupKeys(root, &back, nullptr);
}

void BuildRename(GameObject& root) {
    PopupBackdrop(root);
    Rename& r = root.AddComponent<Rename>();
    GameObject& card = PopupCard(root, 560, 700);
    Label(Box(card, "title", 0, 30, 940, 140), "Rename", 90, labels::kRename);
    GameObject& fieldObj = Box(card, "field", 90, 210, 760, 150);
    auto& field = fieldObj.AddComponent<InputField>();
    // Set before SetText below, so the limit is already in place when the current name goes in.
    field.characterLimit = Rename::kMaxCharacters;
    field.fontSize = 60;
    field.placeholder = LanguageRepo::GetTextByLabel(labels::kEnterName);
    // The field starts from the current name, so OK without typing keeps it.
    if (DataManager::instance) {
        field.SetText(PlayerNameText(DataManager::instance->playerName));
        // Read back from the field and not from the player data, so r.name starts out equal to
        // what the field really holds.
        r.name = field.Text();
    }
    r.input = &field;
    // Attached after the first SetText, so filling in the current name does not count as a change
    // by the player.
    field.AddChangeListener([&r](const std::string&) { r.Change(); });
    engine::Button& ok =
        uibuild::Button(card, "ok", 500, 450, 360, 150, kBrandPink, "OK", labels::kOk, 64);
    // Done runs before the popup closes, while the component and its field still exist.
    ok.AddListener([&r, &root] {
        r.Done();
        ClosePopup(root);
    });
    engine::Button& cancel = uibuild::Button(card, "cancel", 80, 450, 360, 150, kPopupGrey,
                                             "Cancel", labels::kCancel, 64);
    // Closes without calling Done, so the typed text is not committed.
    cancel.AddListener([&root] { ClosePopup(root); });
    MirrorInArabic(card, {&cancel.gameObject(), &ok.gameObject()});  // OK trails the row
    PopupKeys(root, &ok, &cancel);
}

}  // namespace

// The lambda copies names, because the registry keeps the builder after this call returns, when
// the caller's string may be gone.
void RegisterRankPopups(const std::string& names) {
    PopupRegistry::Register(
        "Rank", Template{"Rank", [names](GameObject& root) { BuildRank(root, names); }});
    PopupRegistry::Register("Rename", Template{"Rename", BuildRename});
}
