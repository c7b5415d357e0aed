/*
 * Paints the laid-out UI onto the canvas through the shared painter. A draw refreshes the layout,
 * walks the root's draw list in order, works out from the nearest enabled button whether a graphic
 * looks pressed or greyed, and hands it to the drawer for its type. Panels, button faces, bars and
 * fields share one rounded-panel fill, and shadows go down before the panel that covers them.
 * Clips pushed on the painter must be popped on the same path, and colour or alpha set on a
 * texture must be put back, because later drawing uses the same painter and textures. The focus
 * ring comes last, over everything else.
 */
#include "engine/ui/UiRenderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/render/UiLook.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/FigureView.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiParticles.hpp"
#include "engine/world/Figure.hpp"

namespace engine {

namespace {

// Clamping comes before the cast, so an overshoot saturates instead of wrapping: 300 gives 255 and
// -3 gives 0.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
}

// Multiplies the colour's own alpha rather than replacing it: an alpha of 160 at 0.5 becomes 80.
Color Faded(Color c, float alpha) {
    return c.WithAlpha(Byte(c.a * alpha));
}

// Alpha is left alone, so darkening a pressed face does not make it see-through.
Color Scaled(Color c, float k) {
    return Color(Byte(c.r * k), Byte(c.g * k), Byte(c.b * k), c.a);
}

// Blends alpha along with the channels; t = 0 gives a and t = 1 gives b. A caller that wants to
// keep a's alpha passes a b with the same alpha.
Color Mix(Color a, Color b, float t) {
    return Color(Byte(a.r + (b.r - a.r) * t), Byte(a.g + (b.g - a.g) * t),
                 Byte(a.b + (b.b - a.b) * t), Byte(a.a + (b.a - a.a) * t));
}

// The light grey a button turns when it cannot be pressed, keeping a hint of its
// brightness so a dark button stays darker than a light one.
Color Greyed(Color c) {
    // The weights add up to 1, so lum stays within 0..255 and v within 150..201. White turns into
    // (207, 201, 213) and black into (156, 150, 162).
    float lum = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    float v = 150.0f + lum * 0.2f;
    return Color(Byte(v + 6), Byte(v), Byte(v + 12), c.a);
}

RectF ToRectF(const UiRect& r) {
    return RectF{r.x, r.y, r.w, r.h};
}

// Scales the position as well as the size, about a point that need not be the rectangle's own
// centre. With cx = 200 and k = 0.9, a rectangle at x = 100 and 50 wide moves to x = 110 and is 45
// wide.
RectF ScaledAbout(RectF r, float cx, float cy, float k) {
    return RectF{cx + (r.x - cx) * k, cy + (r.y - cy) * k, r.w * k, r.h * k};
}

constexpr Color kFieldRim = Color(255, 196, 224);
constexpr Color kFieldFocus = Color::Hex(0xFF5FA2);
constexpr Color kCaret = Color::Hex(0xF2468F);

}  // namespace

// Layout has to run before the draw list is read, and it runs even when there is no renderer, so
// the rectangles stay current without any drawing.
void UiRenderer::Draw(UiRoot& root, double realTime) {
    root.Layout();
    if (!painter_.Renderer()) return;
    const GameObject* rootObj = &root.gameObject();
    for (const UiRoot::DrawItem& item : root.DrawList()) {
        const Graphic* g = item.graphic;
        if (item.alpha <= 0.0f || g->color.a == 0) continue;
        Look look;
        look.alpha = std::min(item.alpha, 1.0f);
        RectF r = ToRectF(item.rect);
        // The nearest button at or above the graphic decides the pressed and greyed looks.
        const GameObject* self = &g->gameObject();
        // Climbs from the graphic's own object and stops at the first active, enabled button, or
        // at the UI root. A button that is switched off is passed over, so one further up can
        // still decide the look.
        for (const GameObject* o = self; o; o = o->Parent()) {
            const Button* b = o->GetComponent<Button>();
            if (b && b->IsActiveAndEnabled()) {
                bool own = o == self;
                if (b->IsPressed() && b->interactable && item.interactable) {
                    const auto* rt = o->GetComponent<RectTransform>();
                    UiRect br = rt ? rt->CanvasRect() : item.rect;
                    // Shrinks about the button's centre, not the graphic's, so the face, its label
                    // and its icons move together as one piece.
                    r = ScaledAbout(r, br.CenterX(), br.CenterY(), kPressedScale);
                    // Only a graphic on the button's own object counts as pressed, which darkens
                    // it and sinks a button face; everything inside the button is held, which is
                    // what makes labels shrink their type.
                    look.pressed = own;
                    look.held = true;
                }
                // The button's own graphic is disabled and anything below it is inDisabled. Labels
                // and pictures grey for either one, but a panel without a sprite greys only when
                // it is the button's own.
                if (!b->interactable) (own ? look.disabled : look.inDisabled) = true;
                break;
            }
            if (o == rootObj) break;
        }
        if (item.clipped) {
            // An empty clip must skip the item before the push: a continue after it would miss the
            // PopClip at the end of the loop and leave the clip in force for later items.
            if (item.clip.w <= 0 || item.clip.h <= 0) continue;
            painter_.PushClip(ToRectF(item.clip));
        }
        if (auto* image = dynamic_cast<const Image*>(g)) {
            DrawImage(*image, r, item.rotation, look);
        } else if (auto* text = dynamic_cast<const Text*>(g)) {
            DrawLabel(*text, r, item.rotation, look);
        } else if (auto* bar = dynamic_cast<const ProgressBar*>(g)) {
            DrawBar(*bar, r, look);
        } else if (auto* field = dynamic_cast<const InputField*>(g)) {
            DrawField(*field, r, realTime, look);
        } else if (auto* figure = dynamic_cast<const FigureView*>(g)) {
            DrawFigure(*figure, r, look);
        } else if (auto* sparks = dynamic_cast<const UiParticles*>(g)) {
            DrawParticles(*sparks, r, look);
        }
        // A bare Graphic is an invisible hit area.
        if (item.clipped) painter_.PopClip();
    }
    // Drawn after the loop, with the items' clips popped, so the ring lies on top and a mask round
    // the button does not cut it.
    if (const Button* focused = root.Navigator().RingOn()) DrawFocusRing(*focused);
}

// Three bands make the ring: dark from 6 to 12 units outside the button, bright from 12 to 24,
// dark again from 24 to 30. They have to meet edge to edge, so changing one width means moving the
// next band's start.
void UiRenderer::DrawFocusRing(const Button& button) {
    const auto* rt = button.gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    const auto* face = button.gameObject().GetComponent<Image>();
    const RectF r = ToRectF(rt->CanvasRect());
    // Capped at half the shorter side, because Band places its corner centres one radius in from
    // the edges and they would cross over with a larger one.
    const float radius = std::min(face ? face->cornerRadius : 0.0f, std::min(r.w, r.h) * 0.5f);
    Band(r, radius, 6, 6, kFocusDark);
    Band(r, radius, 12, 12, kFocusBright);
    Band(r, radius, 24, 6, kFocusDark);
}

// Fills the space between two outlines, one `out` units outside the rectangle and one `width`
// further, as a strip of triangles.
void UiRenderer::Band(RectF r, float radius, float out, float width, Color c) {
    // Both edges follow the same rounded outline, a point per step round each corner.
    constexpr int kSteps = 8;
    // Growing the outline lengthens the radius but keeps the corner centres, so point i of the
    // inner and outer outlines lies in the same direction and the band is equally thick all round.
    auto outline = [&](float grow) {
        std::vector<PointF> pts;
        const float rad = radius + grow;
        const float x0 = r.x + radius, x1 = r.x + r.w - radius;
        const float y0 = r.y + radius, y1 = r.y + r.h - radius;
        const PointF corners[4] = {{x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
        // Each corner covers a quarter turn with 9 points, 36 in all. The straight sides need no
        // points of their own: they run from one corner's last point to the next corner's first.
        for (int k = 0; k < 4; ++k)
            for (int i = 0; i <= kSteps; ++i) {
                // From straight up, clockwise (y grows downwards).
                const float a =
                    (static_cast<float>(k) + static_cast<float>(i) / kSteps) * 1.5707963f -
                    1.5707963f;
                pts.push_back({corners[k].x + rad * std::cos(a), corners[k].y + rad * std::sin(a)});
            }
        return pts;
    };
    const std::vector<PointF> inner = outline(out), outer = outline(out + width);
    std::vector<Vertex> tris;
    for (std::size_t i = 0; i < inner.size(); ++i) {
        // The modulo joins the last point back to the first; without it the ring would have a gap.
        const std::size_t j = (i + 1) % inner.size();
        // Two triangles for each step, which makes 216 vertices for the 36 steps.
        for (const PointF& p : {outer[i], outer[j], inner[i], inner[i], outer[j], inner[j]})
            tris.push_back(Vertex{p.x, p.y, c, 0, 0});
    }
    painter_.Triangles(tris);
}

// Draws a panel when there is no sprite and a picture otherwise. The fill amount counts only when
// a fill method is set, so with None the image is drawn whole whatever the amount says.
void UiRenderer::DrawImage(const Image& image, RectF r, float rotation, const Look& look) {
    if (r.w <= 0 || r.h <= 0) return;
    const float fill = image.fillMethod == Image::Fill::None ? 1.0f : image.FillAmount();
    if (fill <= 0.0f) return;

    if (!image.sprite) {
        // An opaque panel carrying a button gets the chunky button look; a see-through
        // one (a tap-to-close backdrop) stays a plain panel.
        bool isButtonFace =
            image.color.a == 255 &&
            (look.pressed || look.disabled || image.gameObject().GetComponent<Button>() != nullptr);
        // The button face takes neither a fill nor an angle, so a partly filled or turned panel
        // goes on to the plain path.
        if (isButtonFace && fill >= 1.0f && rotation == 0.0f) {
            DrawButtonFace(image, r, look);
            return;
        }
        Color c = image.color;
        if (look.disabled) c = Greyed(c);
        if (look.pressed) c = Scaled(c, 0.86f);
        c = Faded(c, look.alpha);
        float radius = std::min(image.cornerRadius, std::min(r.w, r.h) * 0.5f);
        if (image.shadow) {
            // Both grow with the panel between fixed limits: a 600 x 300 panel gets a drop of 12
            // and a blur of 24.
            float drop = std::clamp(r.h * 0.04f, 6.0f, 18.0f);
            float blur = std::clamp(std::min(r.w, r.h) * 0.08f, 12.0f, 34.0f);
            // The last argument lets the shadow leave out its middle, so it may be true only when
            // the panel will really hide it. c is already faded here, so a panel that is fading in
            // or out gets the full shadow.
            ShadowUnder(r, radius, 0, drop, blur,
                        Faded(UiLook::kShadow, look.alpha * image.color.a / 255.0f),
                        c.a == 255 && fill >= 1.0f && rotation == 0.0f);
        }
        // The part of the panel that stays visible. A panel 200 wide at a fill of 0.25 shows 50
        // units, starting at r.x, or at r.x + 150 when it fills from the end.
        RectF shown = r;
        if (fill < 1.0f) {
            if (image.fillMethod == Image::Fill::Horizontal) {
                shown.w *= fill;
                if (image.fillFromEnd) shown.x = r.x + r.w - shown.w;
            } else {
                shown.h *= fill;
                if (image.fillFromEnd) shown.y = r.y + r.h - shown.h;
            }
        }
        if (rotation != 0.0f && radius <= 0.0f) {
            // Square panels turn as a polygon; rounded ones would need their own mesh.
            float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
            // Degrees to radians; with y growing downwards a positive angle turns clockwise, as
            // SDL does for the pictures. The turn is about the centre of the whole panel, so a
            // partial fill does not shift it.
            float a = rotation * 3.14159265f / 180.0f, cs = std::cos(a), sn = std::sin(a);
            std::vector<PointF> pts;
            for (auto [x, y] : {std::pair{shown.x, shown.y}, std::pair{shown.x + shown.w, shown.y},
                                std::pair{shown.x + shown.w, shown.y + shown.h},
                                std::pair{shown.x, shown.y + shown.h}}) {
                float dx = x - cx, dy = y - cy;
                pts.push_back({cx + dx * cs - dy * sn, cy + dx * sn + dy * cs});
            }
            painter_.FillPolygon(pts, c);
            return;
        }
        if (fill < 1.0f && radius > 0.0f) {
            // A partly filled rounded panel keeps its round ends: clip the whole shape.
            painter_.PushClip(shown);
            FillPanel(r, radius, c);
            painter_.PopClip();
        } else if (radius > 0.0f) {
            FillPanel(shown, radius, c);
        } else {
            painter_.FillRect(shown, c);
        }
        return;
    }

    // A picture: keep-aspect fit, then crop by the fill fraction from the chosen side.
    const Sprite& sprite = *image.sprite;
    SDL_Texture* tex = painter_.TextureFor(sprite);
    if (!tex) return;
    RectF dst = r;
    if (image.preserveAspect && sprite.height > 0) {
        // Shrinks whichever side is too long and centres the result: a 200 x 100 sprite in a 300 x
        // 300 box is drawn 300 x 150, 75 units down.
        float sa = static_cast<float>(sprite.width) / static_cast<float>(sprite.height);
        float w = r.w, h = r.h;
        if (w / h > sa) {
            w = h * sa;
        } else {
            h = w / sa;
        }
        dst = RectF{r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
    }
    // Taken before the crop below changes dst, since the rotation needs the centre of the whole
    // picture.
    const float cx = dst.x + dst.w * 0.5f, cy = dst.y + dst.h * 0.5f;
    SDL_Rect src{0, 0, sprite.width, sprite.height};
    if (fill < 1.0f) {
        if (image.fillMethod == Image::Fill::Horizontal) {
            // At least one source pixel is kept, so a tiny fill still has something to stretch.
            // The drawn width uses the exact fraction, which lets a bar move smoothly between
            // whole source pixels.
            src.w = std::max(1, static_cast<int>(std::lround(sprite.width * fill)));
            float w = dst.w * fill;
            if (image.fillFromEnd) {
                src.x = sprite.width - src.w;
                dst.x += dst.w - w;
            }
            dst.w = w;
        } else {
            src.h = std::max(1, static_cast<int>(std::lround(sprite.height * fill)));
            float h = dst.h * fill;
            if (image.fillFromEnd) {
                src.y = sprite.height - src.h;
                dst.y += dst.h - h;
            }
            dst.h = h;
        }
    }
    Color tint = image.color;
    float alpha = look.alpha;
    if (look.pressed) tint = Scaled(tint, 0.85f);
    if (look.disabled || look.inDisabled) {
        // The grey borrows the tint's own alpha, so the mix changes only the colour; the fading is
        // done by the next line. A white tint becomes (222, 220, 224).
        tint = Mix(tint, Color(200, 196, 204, tint.a), 0.6f);
        alpha *= 0.8f;
    }
    const CanvasFit& fit = painter_.Fit();
    // SDL works in output pixels, whereas everything up to here was in canvas units.
    SDL_FRect out{fit.ToOutputX(dst.x), fit.ToOutputY(dst.y), dst.w * fit.Scale(),
                  dst.h * fit.Scale()};
    SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex, Byte(tint.a * alpha));
    if (rotation == 0.0f) {
        SDL_RenderCopyF(painter_.Renderer(), tex, &src, &out);
    } else {
        // Turn about the centre of the whole picture, even when only part is filled.
        SDL_FPoint centre{fit.ToOutputX(cx) - out.x, fit.ToOutputY(cy) - out.y};
        SDL_RenderCopyExF(painter_.Renderer(), tex, &src, &out, rotation, &centre, SDL_FLIP_NONE);
    }
    // The texture is shared with the world's figures and signs: leave it untinted.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
}

// Draws a world figure's layers flat inside a UI rectangle, turned to the side that its viewer
// would see. Nothing is drawn when the figure is gone, inactive or has no height.
void UiRenderer::DrawFigure(const FigureView& view, RectF r, const Look& look) {
    const Figure* fig = view.figure.Get();
    if (!fig || !fig->gameObject().ActiveInHierarchy() || fig->height <= 0) return;
    // The figure's box, standing on the rectangle's bottom edge.
    float h = r.h, w = h * fig->width / fig->height;
    if (w > r.w) {
        w = r.w;
        h = w * fig->height / fig->width;
    }
    const float cx = r.x + r.w * 0.5f, top = r.y + r.h - h;
    const GameObject* viewer = view.viewer.Get();
    // Without a viewer the figure is seen from a fixed direction, along negative z.
    const Vec3 toViewer =
        viewer ? viewer->transform.Position() - fig->transform().Position() : Vec3{0, 0, -1};
    const FigureSide side = FigureSide::Seen(FacingToward(fig->transform().Rotation(), toViewer));
    // Mirrored from behind: the layers' places and their pictures.
    const float across = side.back ? -side.width : side.width;

    std::vector<FigureLayer*> layers;
    fig->gameObject().GetComponentsInChildren<FigureLayer>(layers);
    // Lower orders are painted first and end up underneath. The sort is stable so that layers of
    // equal order keep the order they were gathered in and do not swap from one draw to the next.
    std::stable_sort(layers.begin(), layers.end(), [](const FigureLayer* a, const FigureLayer* b) {
        return a->order < b->order;
    });
    const CanvasFit& fit = painter_.Fit();
    const SDL_RendererFlip flip = side.back ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    for (const FigureLayer* layer : layers) {
        if (!layer->IsActiveAndEnabled()) continue;
        const Sprite* sprite = layer->SpriteSeen(side.back, fig->blinkTime > 0);
        if (!sprite) continue;
        SDL_Texture* tex = painter_.TextureFor(*sprite);
        if (!tex) continue;
        // Layer positions are fractions of the figure's box, measured from its left edge. In a box
        // 200 wide, x = 0.2 and w = 0.1 run from cx - 60 to cx - 40; with across at -1 they run
        // from cx + 60 to cx + 40, which is why the next lines sort out the left edge and take a
        // positive width.
        const float x0 = cx + (-0.5f + layer->x) * w * across;
        const float x1 = x0 + layer->w * w * across;
        const float left = std::min(x0, x1), width = std::fabs(x1 - x0);
        const float y = top + layer->y * h;
        SDL_FRect out{fit.ToOutputX(left), fit.ToOutputY(y), width * fit.Scale(),
                      layer->h * h * fit.Scale()};
        SDL_SetTextureAlphaMod(tex, Byte(255 * look.alpha));
        SDL_RenderCopyExF(painter_.Renderer(), tex, nullptr, &out, 0, nullptr, flip);
        // Put back at once, because other drawing uses the same texture.
        SDL_SetTextureAlphaMod(tex, 255);
    }
}

// Only reads the particles; their ages and positions are not advanced here.
void UiRenderer::DrawParticles(const UiParticles& sparks, RectF r, const Look& look) {
    const ParticleSystem* ps = sparks.system;
    if (!ps) return;
    const Vec3 origin = ps->transform().Position();
    const float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
    for (const ParticleSystem::Particle& p : ps->Particles()) {
        // Fades in a straight line: at age 0.5 of a life of 2 the particle has 0.75 of its alpha.
        // A life of zero or less gives 0, so the particle is skipped and nothing is divided by
        // zero.
        const float fade = p.life > 0 ? std::clamp(1.0f - p.age / p.life, 0.0f, 1.0f) : 0.0f;
        Color c = ps->color;
        c.a = Byte(c.a * fade * look.alpha);
        if (c.a == 0) continue;
        // The offset from the emitter is applied to the rectangle's centre, so the emitter's place
        // in the world does not matter; depth is ignored.
        const float x = cx + p.position.x - origin.x, y = cy + p.position.y - origin.y;
        // The size is the distance from the centre to a tip, so a star of size 10 spans 20 units,
        // with its inner corners 3 units out on both axes.
        const float s = p.size, k = s * 0.3f;
        painter_.FillPolygon({{x, y - s},
                              {x + k, y - k},
                              {x + s, y},
                              {x + k, y + k},
                              {x, y + s},
                              {x - k, y + k},
                              {x - s, y},
                              {x - k, y - k}},
                             c);
    }
}

// Builds the button from back to front: shadow, a darker body, a shorter face on top, then the
// gloss. The body shows below the face as the lip.
void UiRenderer::DrawButtonFace(const Image& image, RectF r, const Look& look) {
    Color base = look.disabled ? Greyed(image.color) : image.color;
    if (look.pressed) base = Scaled(base, 0.88f);
    const float a = look.alpha * image.color.a / 255.0f;
    const Color face = Faded(base, look.alpha);
    const Color lip = Faded(Scaled(base, 0.68f), look.alpha);
    // A panel with no corner radius still gets round ends as a button, half its height up to 64
    // units.
    const float radius = image.cornerRadius > 0 ? std::min(image.cornerRadius, r.h * 0.5f)
                                                : std::min(r.h * 0.5f, 64.0f);
    const float lipH = std::clamp(r.h * 0.1f, 8.0f, 18.0f);
    // Pressing sinks the face onto its lip and tucks the shadow in.
    const float sink = look.pressed ? lipH * 0.75f : 0.0f;
    // The bottom edge stays put while the top sinks. For a button 100 tall the lip is 10 and the
    // face runs from 0 to 90; pressed, it sinks by 7.5 and runs from 7.5 to 97.5, leaving 2.5 of
    // the lip in view.
    RectF body{r.x, r.y + sink, r.w, r.h - sink};
    ShadowUnder(body, radius, 0, look.pressed ? 4.0f : 12.0f, look.pressed ? 10.0f : 18.0f,
                Faded(UiLook::kShadow, a), face.a == 255);
    FillPanel(body, radius, lip);
    RectF top{r.x, r.y + sink, r.w, r.h - lipH};
    FillPanel(top, radius, face);
    // A flat gloss band across the upper part: flat colours keep the software renderer
    // on its fast path, where vertex gradients cost several times more.
    RectF gloss{top.x + radius * 0.45f, top.y + top.h * 0.08f, top.w - radius * 0.9f,
                top.h * 0.36f};
    if (gloss.w > 0 && gloss.h > 0)
        painter_.FillRoundedRect(gloss, gloss.h * 0.5f, Color(255, 255, 255, Byte(64 * a)));
}

void UiRenderer::DrawLabel(const Text& text, RectF r, float rotation, const Look& look) {
    if (text.text.empty()) return;
    TextStyle style;
    style.size = text.fontSize;
    // The grey keeps the text's own alpha, so a label that was partly see-through stays so when
    // its button is disabled.
    style.color =
        look.inDisabled || look.disabled ? Color(244, 240, 246, text.color.a) : text.color;
    style.outline = text.outline;
    style.outlineColor = text.outlineColor;
    style.align = text.align == Text::Align::Left    ? TextAlign::Left
                  : text.align == Text::Align::Right ? TextAlign::Right
                                                     : TextAlign::Center;
    style.lang = text.lang.empty() ? lang_ : text.lang;
    // Inside a held button the label shrinks with the face.
    if (look.held) {
        // Draw has already shrunk the rectangle by the same factor, so the type keeps its
        // proportion to its box.
        style.size *= kPressedScale;
        style.outline *= kPressedScale;
    }
    VerticalAlign valign = text.valign == Text::VAlign::Top      ? VerticalAlign::Top
                           : text.valign == Text::VAlign::Bottom ? VerticalAlign::Bottom
                                                                 : VerticalAlign::Middle;
    painter_.DrawText(text.text, r, style, valign, true, look.alpha, rotation);
}

void UiRenderer::DrawBar(const ProgressBar& bar, RectF r, const Look& look) {
    if (r.w <= 0 || r.h <= 0) return;
    const float radius = r.h * 0.5f;
    FillPanel(r, radius, Faded(bar.backColor, look.alpha));
    const float value = bar.Value();
    if (value <= 0.0f) return;
    // A bar of 400 x 40 has an inset of 5.6, which leaves a track of 388.8 x 28.8. At a value of
    // 0.05 the visible part is 19.44 wide, cut from a round-ended fill of 28.8.
    const float inset = std::max(3.0f, r.h * 0.14f);
    RectF track{r.x + inset, r.y + inset, r.w - 2 * inset, r.h - 2 * inset};
    if (track.w <= 0 || track.h <= 0) return;
    // The fill keeps its round ends even when short: never narrower than it is tall,
    // and clipped to the filled part.
    RectF fill{track.x, track.y, std::max(track.h, track.w * value), track.h};
    RectF shown{track.x, track.y, track.w * value, track.h};
    // Both rectangles move to the right end, so the clip cuts off the fill's left side and its
    // round right end remains.
    if (bar.fillFromEnd) {
        fill.x = track.x + track.w - fill.w;
        shown.x = track.x + track.w - shown.w;
    }
    Color fc = Faded(bar.fillColor, look.alpha);
    painter_.PushClip(shown);
    painter_.FillRoundedRect(fill, track.h * 0.5f, fc);
    painter_.FillRoundedRect(RectF{fill.x + track.h * 0.3f, fill.y + track.h * 0.14f,
                                   std::max(0.0f, fill.w - track.h * 0.6f), track.h * 0.28f},
                             track.h * 0.14f, Color(255, 255, 255, Byte(110 * look.alpha)));
    painter_.PopClip();
}

// Draws the rim as a full panel with the body laid over it, then the text clipped to the inner
// box, then the caret.
void UiRenderer::DrawField(const InputField& field, RectF r, double realTime, const Look& look) {
    if (r.w <= 0 || r.h <= 0) return;
    const float radius = std::min(r.h * 0.5f, 36.0f);
    const bool focused = field.IsFocused();
    const float rim = 6.0f;
    FillPanel(r, radius, Faded(focused ? kFieldFocus : kFieldRim, look.alpha));
    RectF body{r.x + rim, r.y + rim, r.w - 2 * rim, r.h - 2 * rim};
    // The body's radius is smaller by the rim's width, which keeps the rim equally thick round the
    // corners.
    FillPanel(body, std::max(0.0f, radius - rim), Faded(field.color, look.alpha));

    const float pad = 28.0f;
    RectF inner{body.x + pad, body.y, body.w - 2 * pad, body.h};
    if (inner.w <= 0) return;
    const bool empty = field.Text().empty();
    TextStyle style;
    style.size = field.fontSize;
    // The placeholder takes a colour halfway between the text and the field's background, to set
    // it apart from typed text.
    style.color = empty ? Mix(field.textColor, field.color, 0.5f) : field.textColor;
    style.align = TextAlign::Left;
    style.lang = lang_;
    // Stays 0 for an empty field, which puts the caret at the start, over the placeholder.
    float end = 0;  // where the typed text ends, from the inner left edge
    painter_.PushClip(inner);
    if (empty) {
        painter_.DrawText(field.placeholder, inner, style, VerticalAlign::Middle, true, look.alpha);
    } else {
        // Long input scrolls so its end, where the caret is, stays in view.
        float width = painter_.MeasureText(field.Text(), style).width;
        // The 12 units leave room for the caret. Text 350 wide in a box of 300 shifts by -62 and
        // ends at 288, so the caret covers 290 to 296; text that fits with that room to spare is
        // not shifted.
        float shift = std::min(0.0f, inner.w - width - 12.0f);
        painter_.DrawText(field.Text(), RectF{inner.x + shift, inner.y, width, inner.h}, style,
                          VerticalAlign::Middle, false, look.alpha);
        end = width + shift;
    }
    painter_.PopClip();
    if (focused && field.CaretVisible(realTime)) {
        float h = field.fontSize * 1.05f;
        painter_.FillRoundedRect(
            RectF{inner.x + end + 2.0f, inner.y + (inner.h - h) * 0.5f, 6.0f, h}, 3.0f,
            Faded(kCaret, look.alpha));
    }
}

// Gives the painter's rounded rectangle at less cost for large opaque panels: the straight parts
// are plain fills and only the four corners go through the painter.
void UiRenderer::FillPanel(RectF r, float radius, Color c) {
    SDL_Renderer* renderer = painter_.Renderer();
    if (!renderer || c.a == 0) return;
    const CanvasFit& fit = painter_.Fit();
    // The same whole-pixel box and corner size as the painter's rounded rectangle.
    int x0 = static_cast<int>(std::lround(fit.ToOutputX(r.x)));
    int y0 = static_cast<int>(std::lround(fit.ToOutputY(r.y)));
    int x1 = static_cast<int>(std::lround(fit.ToOutputX(r.x + r.w)));
    int y1 = static_cast<int>(std::lround(fit.ToOutputY(r.y + r.h)));
    int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return;
    int rad = std::max(0, static_cast<int>(std::lround(radius * fit.Scale())));
    // Leaves at least one pixel between opposite corners: a shorter side of 40 pixels allows a
    // radius of 19.
    rad = std::min(rad, (std::min(w, h) - 1) / 2);
    // See-through colours must take the painter's route, since the fills below overwrite the
    // pixels instead of blending. Small panels (under 2048 pixels) and those without a rounded
    // corner take it too.
    if (c.a < 255 || w * h < 2048 || rad < 1 || rad * 2 >= std::min(w, h)) {
        painter_.FillRoundedRect(r, radius, c);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
    // A full-width middle band, plus a strip above and below it between the corners. At 200 x 100
    // with a radius of 20 they are 200 x 60 and twice 160 x 20, leaving four 20 x 20 squares.
    const SDL_Rect cross[3] = {{x0, y0 + rad, w, h - 2 * rad},
                               {x0 + rad, y0, w - 2 * rad, rad},
                               {x0 + rad, y1 - rad, w - 2 * rad, rad}};
    SDL_RenderFillRects(renderer, cross, 3);
    // Blending goes back on before the corners are drawn, and so that it is not left off for
    // whatever comes next.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // The painter's clip takes canvas units, so the pixel corners are converted back; this makes
    // the clips line up with the fills above.
    auto canvasX = [&](int px) { return fit.ToCanvasX(static_cast<float>(px)); };
    auto canvasY = [&](int px) { return fit.ToCanvasY(static_cast<float>(px)); };
    const float cw = canvasX(x0 + rad) - canvasX(x0), ch = canvasY(y0 + rad) - canvasY(y0);
    // Draws the whole rounded shape each time but lets only one corner square through.
    for (int cx : {x0, x1 - rad})
        for (int cy : {y0, y1 - rad}) {
            painter_.PushClip(RectF{canvasX(cx), canvasY(cy), cw, ch});
            painter_.FillRoundedRect(r, radius, c);
            painter_.PopClip();
        }
}

// Call it before painting the panel, which has to cover the part left out here. opaquePanel is the
// caller's word that the panel will hide what is under it; when it is false the whole shadow is
// drawn.
void UiRenderer::ShadowUnder(RectF panel, float radius, float dx, float drop, float blur, Color c,
                             bool opaquePanel) {
    if (c.a == 0) return;
    RectF s{panel.x + dx, panel.y + drop, panel.w, panel.h};
    // A panel no taller than its two corner radii has no straight-sided band to leave out.
    if (!opaquePanel || panel.h <= 2 * radius) {
        painter_.Shadow(s, radius, blur, c);
        return;
    }
    // The panel hides the shadow between its rounded ends: draw the four strips around
    // that band only.
    const float x0 = s.x - blur - 2, x1 = s.x + s.w + blur + 2;
    const float y0 = s.y - blur - 2, y1 = s.y + s.h + blur + 2;
    const float hx0 = std::max(panel.x, s.x), hx1 = std::min(panel.x + panel.w, s.x + s.w);
    // (kept a pixel or so inside the panel's straight-sided band, whatever the rounding)
    const float margin = 2.0f / std::max(painter_.Fit().Scale(), 0.01f);
    // The hole must lie inside both the panel and the shadow's box. For a panel at y = 100, 200
    // tall, with a radius of 30, a drop of 12 and a scale of 1, it runs from 144 to 268.
    const float hy0 = std::max(panel.y, s.y) + radius + margin;
    const float hy1 = std::min(panel.y + panel.h, s.y + s.h) - radius - margin;
    if (hx1 <= hx0 || hy1 <= hy0) {
        painter_.Shadow(s, radius, blur, c);
        return;
    }
    // Above, below, left and right of the hole. The strips touch but do not overlap, since a
    // see-through shadow drawn twice in one place would come out darker there.
    const RectF strips[4] = {{x0, y0, x1 - x0, hy0 - y0},
                             {x0, hy1, x1 - x0, y1 - hy1},
                             {x0, hy0, hx0 - x0, hy1 - hy0},
                             {hx1, hy0, x1 - hx1, hy1 - hy0}};
    for (const RectF& strip : strips) {
        if (strip.w <= 0 || strip.h <= 0) continue;
        painter_.PushClip(strip);
        // The same full shadow is drawn under each clip, so its shading carries on from one strip
        // to the next.
        painter_.Shadow(s, radius, blur, c);
        painter_.PopClip();
    }
}

}  // namespace engine
