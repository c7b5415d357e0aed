#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Assets.hpp"
#include "game/data/TitleEunm.hpp"

// One gate sign on the runway. When the level is built it draws its three options: one
// of the level's theme scoring high, one low and one middle from other themes.
class Sign final : public game::TitleEunm {
  private:
    衣服主题 主题 = 衣服主题::街头;

  public:
    // The body slot this sign's choice dresses.
    服装部位 部位 = 服装部位::头部;
    // This slot's option icon per theme name; only themes listed here can be offered.
    std::map<std::string, const engine::Sprite*> Clothes;
    // The three options, position by position.
    std::vector<衣服主题> title = std::vector<衣服主题>(3);
    std::vector<const engine::Sprite*> Icon = std::vector<const engine::Sprite*>(3);
    std::vector<int> Score = std::vector<int>(3);

  private:
    衣服主题 上一个主题 = 衣服主题::街头;

  public:
    void SetTitle(衣服主题 e);
    void SetIcon();
    // Opens the gate choice with this sign's options.
    void SetChoice();

    // Nested redraws deeper than this mean Clothes offers too few themes for a draw to end
    // in reasonable time. With only two themes besides the level's, the redraws branch as
    // often as they end and this depth is reached in a few percent of draws; with three
    // or more it practically never is.
    static constexpr int kMaxRedrawDepth = 1000;

  protected:
    // The runner (tagged "Player") entering the sign's volume opens the choice.
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    衣服主题 GetRandomTitle();
    衣服主题 GetRandomTitle(const std::string& s);
    // The first steps both draws share; the redraws inside are the plain draw.
    衣服主题 DrawCandidate();
    void RequireThemesToDraw() const;

    int drawDepth_ = 0;
};
