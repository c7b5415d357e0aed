/*
 * Paints the widget shapes by stacking fills on a Painter from back to front: shadow, edge or lip,
 * face, then gloss and text. UiLook keeps no state, so the order of the draw calls is the whole
 * layering, and swapping two can hide one under the other. ToneColors supplies the shades, and
 * TitledPanel builds on Panel.
 */
#include "engine/render/UiLook.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

UiLook::Palette UiLook::ToneColors(Tone tone) {
    switch (tone) {
        case Tone::Pink:
            return {Color::Hex(0xFF86C0), Color::Hex(0xF2468F), Color::Hex(0xB72A6A)};
        case Tone::Violet:
            return {Color::Hex(0xBE98FF), Color::Hex(0x8B5CF6), Color::Hex(0x5B32B8)};
        case Tone::Green:
            return {Color::Hex(0x8EF0A4), Color::Hex(0x2FC46B), Color::Hex(0x1D8A4B)};
        case Tone::Gold:
            return {Color::Hex(0xFFE27A), Color::Hex(0xFFB020), Color::Hex(0xC77A0A)};
        default:
            return {Color::Hex(0xD9D3DE), Color::Hex(0xAFA6B6), Color::Hex(0x7E7487)};
    }
}

void UiLook::Panel(Painter& p, RectF r, float radius) {
    p.Shadow(RectF{r.x, r.y + 18, r.w, r.h}, radius, 34, kShadow);
    p.FillRoundedRect(r, radius, kPanelEdge);
    const float rim = 10.0f;
    // The body's radius shrinks by the rim width so both corners share one centre and the rim
    // stays equally thick around them: 48 outside gives 38 inside.
    p.FillRoundedRect(RectF{r.x + rim, r.y + rim, r.w - 2 * rim, r.h - 2 * rim}, radius - rim,
                      Color::Hex(0xFFFFFF), kPanel);
}

void UiLook::TitledPanel(Painter& p, RectF r, const std::string& title, Tone tone,
                         const std::string& lang) {
    Panel(p, r);
    Palette c = ToneColors(tone);
    // The band starts 50 above the panel and is 110 tall, so its lower 60 overlap the panel, which
    // must be painted first.
    RectF band{r.x + 40, r.y - 50, r.w - 80, 110};
    p.Shadow(RectF{band.x, band.y + 8, band.w, band.h}, 55, 16, kShadow);
    p.FillRoundedRect(band, 55, c.lip);
    // Stopping 12 short of the band leaves a strip of lip showing below. The title box has the
    // same height of 98, so the text follows the face, not the lip.
    p.FillRoundedRect(RectF{band.x, band.y, band.w, band.h - 12}, 55, c.top, c.bottom);
    TextStyle s = TextStyle::Label(58);
    s.lang = lang;
    p.DrawText(title, RectF{band.x + 30, band.y, band.w - 60, band.h - 12}, s);
}

void UiLook::Button(Painter& p, RectF r, const std::string& label, Tone tone, bool pressed,
                    bool enabled, const std::string& lang) {
    Palette c = ToneColors(enabled ? tone : Tone::Grey);
    const float radius = std::min(r.h * 0.5f, 64.0f);
    // For a button 120 high the lip is 12 and a press sinks the face by 9, which still leaves 3 of
    // lip in view.
    const float lip = std::max(10.0f, r.h * 0.1f);
    // Pressing sinks the face onto its lip and tucks the shadow in.
    const float sink = pressed ? lip * 0.75f : 0.0f;
    p.Shadow(RectF{r.x + 4, r.y + (pressed ? 8 : 16), r.w - 8, r.h}, radius, pressed ? 10 : 20,
             kShadow);
    p.FillRoundedRect(RectF{r.x, r.y + sink, r.w, r.h - sink}, radius, c.lip);
    RectF face{r.x, r.y + sink, r.w, r.h - lip};
    p.FillRoundedRect(face, radius, c.top, c.bottom);
    // Gloss across the upper half.
    RectF gloss{face.x + radius * 0.45f, face.y + face.h * 0.08f, face.w - radius * 0.9f,
                face.h * 0.38f};
    p.FillRoundedRect(gloss, gloss.h * 0.5f, Color(255, 255, 255, 110), Color(255, 255, 255, 10));
    TextStyle s = TextStyle::Label(std::min(face.h * 0.5f, 64.0f));
    s.lang = lang;
    if (!enabled) s.color = Color::Hex(0xF4F0F6);
    p.DrawText(label, RectF{face.x + 24, face.y, face.w - 48, face.h}, s);
}

void UiLook::ProgressBar(Painter& p, RectF r, float value, Tone tone) {
    value = std::clamp(value, 0.0f, 1.0f);
    Palette c = ToneColors(tone);
    const float radius = r.h * 0.5f;
    p.FillRoundedRect(r, radius, kInk.WithAlpha(200));
    const float inset = std::max(4.0f, r.h * 0.14f);
    RectF track{r.x + inset, r.y + inset, r.w - 2 * inset, r.h - 2 * inset};
    p.FillRoundedRect(track, track.h * 0.5f, Color::Hex(0x5A3466));
    if (value <= 0.0f) return;
    // The fill keeps its round ends even when short: it never narrows below its height.
    RectF fill{track.x, track.y, std::max(track.h, track.w * value), track.h};
    // The clip cuts the widened fill back to the true value: with a track 200 by 28, a value of
    // 0.1 makes a fill 28 wide, of which 21 show.
    p.PushClip(RectF{track.x, track.y, track.w * value + 1.0f, track.h});
    p.FillRoundedRect(fill, track.h * 0.5f, c.top, c.bottom);
    p.FillRoundedRect(RectF{fill.x + track.h * 0.3f, fill.y + track.h * 0.15f,
                            std::max(0.0f, fill.w - track.h * 0.6f), track.h * 0.3f},
                      track.h * 0.15f, Color(255, 255, 255, 120));
    p.PopClip();
}

void UiLook::Star(Painter& p, float cx, float cy, float radius, Color color) {
    std::vector<PointF> pts;
    for (int i = 0; i < 10; ++i) {
        // Starts at minus a quarter turn, straight up, and advances 36 degrees per point; even
        // points lie on the outer radius and odd ones on 0.46 of it.
        float a = -1.5707963f + 3.14159265f * static_cast<float>(i) / 5.0f;
        float rr = (i % 2 == 0) ? radius : radius * 0.46f;
        pts.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
    }
    p.FillPolygon(pts, color);
}

void UiLook::Diamond(Painter& p, float cx, float cy, float size) {
    float w = size * 0.5f, h = size * 0.45f;
    p.FillPolygon({{cx - w, cy - h * 0.3f},
                   {cx - w * 0.5f, cy - h},
                   {cx + w * 0.5f, cy - h},
                   {cx + w, cy - h * 0.3f},
                   {cx, cy + h}},
                  Color::Hex(0x4FD8FF));
    // The light and dark facets reuse the outline's corner formulas, so a change to one proportion
    // has to be made in all three polygons.
    p.FillPolygon({{cx - w * 0.5f, cy - h},
                   {cx + w * 0.5f, cy - h},
                   {cx + w * 0.2f, cy - h * 0.3f},
                   {cx - w * 0.2f, cy - h * 0.3f}},
                  Color::Hex(0xC9F6FF));
    p.FillPolygon({{cx - w, cy - h * 0.3f}, {cx - w * 0.2f, cy - h * 0.3f}, {cx, cy + h}},
                  Color::Hex(0x2AA6E0));
}

}  // namespace engine
