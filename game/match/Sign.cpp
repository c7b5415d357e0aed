/*
 * Fills a gate with three scored options and hands them to the choice panel. SetTitle must come
 * first; SetIcon then either reads the accessory table or gives the level theme a random place and
 * draws two others, and SetChoice passes on what is stored. A draw that fails a check calls
 * GetRandomTitle again, so the drawing is recursive and DrawDepth bounds it. 上一个主题 holds the
 * latest drawn theme across these calls.
 */
#include "game/match/Sign.hpp"

#include <array>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/Collider.hpp"
#include "game/data/UIManager.hpp"

namespace {

using Theme = game::TitleEunm::衣服主题;

struct FixedOption {
    Theme theme;
    bool high;  // the level theme's own option
};

// A row gives one option worth 5 or 6 and two worth 1 or 2; the middle range is not used.
struct AccessoryRow {
    Theme level;
    std::array<FixedOption, 3> options;
};

// The one-piece themes offer a fixed accessory choice instead of random draws.
constexpr std::array<AccessoryRow, 10> kAccessoryTable = {{
    {Theme::和服, {{{Theme::女仆, false}, {Theme::和服, true}, {Theme::婚礼, false}}}},
    {Theme::圣诞, {{{Theme::圣诞, true}, {Theme::旗袍, false}, {Theme::韩式, false}}}},
    {Theme::服务员, {{{Theme::服务员, true}, {Theme::女仆, false}, {Theme::旗袍, false}}}},
    {Theme::巫师, {{{Theme::婚礼, false}, {Theme::巫师, true}, {Theme::和服, false}}}},
    {Theme::洛可可, {{{Theme::洛可可, true}, {Theme::和服, false}, {Theme::女仆, false}}}},
    {Theme::旗袍, {{{Theme::旗袍, true}, {Theme::和服, false}, {Theme::婚礼, false}}}},
    {Theme::红毯, {{{Theme::红毯, true}, {Theme::和服, false}, {Theme::旗袍, false}}}},
    {Theme::韩式, {{{Theme::巫师, false}, {Theme::女仆, false}, {Theme::韩式, true}}}},
    {Theme::婚礼, {{{Theme::婚礼, true}, {Theme::和服, false}, {Theme::巫师, false}}}},
    {Theme::女仆, {{{Theme::女仆, true}, {Theme::和服, false}, {Theme::巫师, false}}}},
}};

// Gives 5 or 6, above Game::kGoodPick, while MiddleScore stops at 4, so the level theme's option
// is the one that counts as a good pick.
int HighScore() {
    return engine::Random::Range(5, 7);
}
int LowScore() {
    return engine::Random::Range(1, 3);
}
int MiddleScore() {
    return engine::Random::Range(3, 5);
}

// Counts nested redraws so that a Clothes with too few themes fails loudly instead of
// recursing until the stack runs out.
class DrawDepth {
  public:
    DrawDepth(int& depth, const Sign& sign, Theme levelTheme, game::TitleEunm::服装部位 slot)
        : depth_(depth) {
        // Checked before the increment: a constructor that throws gets no destructor call, so
        // counting first would leave the sign's depth one too high.
        if (depth_ >= Sign::kMaxRedrawDepth) {
            throw std::runtime_error(
                "sign \"" + sign.gameObject().name + "\" (slot " + game::TitleEunm::SlotName(slot) +
                ", level theme " + game::TitleEunm::ThemeName(levelTheme) +
                "): no option came out of " + std::to_string(Sign::kMaxRedrawDepth) +
                " nested redraws; its Clothes offers " + "too few themes");
        }
        ++depth_;
    }
    ~DrawDepth() { --depth_; }
    // A copy would lower the shared count a second time.
    DrawDepth(const DrawDepth&) = delete;
    DrawDepth& operator=(const DrawDepth&) = delete;

  private:
    int& depth_;
};

}  // namespace

void Sign::SetTitle(衣服主题 e) {
    主题 = e;
}

void Sign::SetIcon() {
    if (部位 == 服装部位::配饰) {
        for (const auto& row : kAccessoryTable) {
            if (row.level != 主题) continue;
            for (std::size_t i = 0; i < row.options.size(); ++i) {
                const FixedOption& option = row.options[i];
                title.at(i) = option.theme;
                Icon.at(i) = Clothes.at(ThemeName(option.theme));
                Score.at(i) = option.high ? HighScore() : LowScore();
            }
            return;
        }
        // Other themes keep the options the sign was authored with.
        return;
    }

    RequireThemesToDraw();
    const int r = engine::Random::Range(0, 3);
    Icon.at(r) = Clothes.at(ThemeName(主题));
    Score.at(r) = HighScore();
    title.at(r) = 主题;

    // These are the two places r leaves free: r = 0 gives low 1 and middle 2, r = 1 gives 0 and 2,
    // r = 2 gives 1 and 0.
    const int low = r == 1 ? 0 : 1;
    const int middle = r == 2 ? 0 : 2;

    title.at(low) = GetRandomTitle();
    Icon.at(low) = Clothes.at(ThemeName(title[low]));
    Score.at(low) = LowScore();

    title.at(middle) = GetRandomTitle(ThemeName(title[low]));
    Icon.at(middle) = Clothes.at(ThemeName(title[middle]));
    Score.at(middle) = MiddleScore();
}

void Sign::RequireThemesToDraw() const {
    // With fewer than two themes besides the level's, the second draw can never end.
    int others = 0;
    for (const auto& name : ThemeNames())
        if (name != ThemeName(主题) && Clothes.count(name)) ++others;
    if (others < 2)
        throw std::runtime_error("sign \"" + gameObject().name + "\" (slot " + SlotName(部位) +
                                 ", level theme " + ThemeName(主题) + "): its Clothes holds " +
                                 std::to_string(others) +
                                 " themes besides the level theme; at least two are needed");
}

// A theme that comes back from GetRandomTitle is in Clothes and is not the level theme, because
// the innermost draw passed the checks itself. That lets SetIcon look it up with at().
Sign::衣服主题 Sign::DrawCandidate() {
    const int themeCount = static_cast<int>(ThemeNames().size());
    auto t = static_cast<衣服主题>(engine::Random::Range(0, themeCount));
    if (t == 主题) t = GetRandomTitle();
    // After a redraw above, t was just stored as 上一个主题, so this check matches and draws once more.
    if (上一个主题 == t) t = GetRandomTitle();
    if (!Clothes.count(ThemeName(t))) t = GetRandomTitle();
    return t;
}

Sign::衣服主题 Sign::GetRandomTitle() {
    DrawDepth depth(drawDepth_, *this, 主题, 部位);
    const 衣服主题 t = DrawCandidate();
    上一个主题 = t;
    return t;
}

Sign::衣服主题 Sign::GetRandomTitle(const std::string& s) {
    DrawDepth depth(drawDepth_, *this, 主题, 部位);
    衣服主题 t = DrawCandidate();
    // s can return although it was the latest theme: a redraw stores another one in 上一个主题, after
    // which s passes the check in DrawCandidate.
    if (ThemeName(t) == s) t = GetRandomTitle();
    上一个主题 = t;
    return t;
}

// Index k means the same option in Icon, Score and title, so the three must keep one order.
void Sign::SetChoice() {
    if (!UIManager::instance) throw std::runtime_error("sign: there is no UIManager");
    UIManager::instance->ShowC(Icon, Score, SlotName(部位), title);
}

void Sign::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().tag == "Player") SetChoice();
}
