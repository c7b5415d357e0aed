/*
 * Fills an asset library with drawn pictures and plain-data materials, and answers where a piece
 * sits on the paper doll. Generate walks the art tables and registers each picture as a name, a
 * size and a paint function, so most painting waits until the pixels are asked for. Only the
 * interface pictures and doll layers can be painted at once, spread over threads by RunJobs. The
 * placement and name queries read the same tables directly, so they work without Generate having
 * run.
 */
#include "game/scene/OutfitArt.hpp"

#include <algorithm>
#include <atomic>
#include <functional>
#include <system_error>
#include <thread>

#include "engine/art/Canvas.hpp"
#include "game/data/TitleEunm.hpp"
#include "game/scene/art/ArtCatalogue.hpp"
#include "game/scene/art/IconPainter.hpp"

namespace game {

namespace {

using engine::Canvas;
using engine::Sprite;

// Runs jobs 0..count-1 on a few threads; each job only writes its own result, so the
// pictures come out the same whatever the thread count. Falls back to one thread where
// none can be started.
void RunJobs(int count, int threads, const std::function<void(int)>& job) {
    // Shared counter from which the threads claim jobs: the atomic increment gives each index to
    // exactly one thread, so a slow picture holds up only the thread painting it.
    std::atomic<int> next{0};
    auto worker = [&] {
        for (int i = next++; i < count; i = next++) job(i);
    };
    std::vector<std::thread> pool;
    // Counting starts at 1 because the calling thread works too: 8 threads means 7 started here.
    for (int t = 1; t < threads; ++t) {
        try {
            pool.emplace_back(worker);
        } catch (const std::system_error&) {
            // The threads already started and the calling thread still drain the whole counter, so
            // no job is lost.
            break;
        }
    }
    worker();
    // The workers hold references to the counter and to job, so they must end before this function
    // returns.
    for (std::thread& t : pool) t.join();
}

// A picture painted on first use: a run shows only a few dozen of the pieces and badges,
// and a run without a display none at all.
Sprite Lazy(std::string name, int width, int height, std::function<void(Sprite&)> paint) {
    Sprite s;
    s.name = std::move(name);
    s.width = width;
    s.height = height;
    s.paint = std::move(paint);
    return s;
}

std::vector<std::string> NamesOf(std::span<const art::PicturePainter> table) {
    std::vector<std::string> names;
    for (const art::PicturePainter& p : table) names.emplace_back(p.name);
    return names;
}

}  // namespace

void OutfitArt::Generate(engine::AssetLibrary& library, const Options& options) {
    // Sizes below 16, zero and negatives included, are raised to 16.
    const art::PictureSizes sizes{std::max(16, options.pieceSize), std::max(16, options.iconSize)};
    const int P = sizes.piece, I = sizes.icon;
    int threads = options.threads;
    // hardware_concurrency may report 0 when the count is unknown; the clamp turns that into 1,
    // and 16 cores into 8.
    if (threads <= 0)
        threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));

    // The paint functions keep references to these table entries and run later, so the table must
    // outlive the registered sprites.
    for (const art::Look& look : art::ThemeLooks()) {
        for (const std::string& slot : TitleEunm::SlotNames()) {
            const art::SlotPainter* painter = art::FindSlotPainter(slot);
            if (!painter) continue;
            library.AddSprite(
                Lazy(std::string(look.theme) + "_" + slot, P, P, [&look, painter, P](Sprite& out) {
                    Canvas c(P, P);
                    painter->paint(c, look);
                    // Only the pixels are taken over; the name and size stay as registered.
                    out.pixels = c.TakeSprite(out.name).pixels;
                }));
            library.AddSprite(Lazy(BackName(std::string(look.theme) + "_" + slot), P, P,
                                   [&look, painter, P](Sprite& out) {
                                       out.pixels = painter->paintBack(P, look).pixels;
                                   }));
        }
        // Each badge shows its theme's clothing piece, drawn for the badge only.
        library.AddSprite(Lazy(std::string("icon_") + look.theme, I, I, [&look, P, I](Sprite& out) {
            // The piece is drawn at piece size first; the icon size comes in only when the badge
            // is made from it.
            Canvas c(P, P);
            art::BadgeSlot().paint(c, look);
            out.pixels = art::PaintThemeIcon(look, c.TakeSprite(""), I).pixels;
        }));
    }

    // The chrome and the doll's base layers, which every drawn frame shows.
    std::vector<const Sprite*> chrome;
    for (const auto& table : {art::UiPicturePainters(), art::DollPicturePainters()}) {
        for (const art::PicturePainter& p : table) {
            const art::PictureSize z = p.size(sizes);
            // These pointers are kept while further sprites are added, so they rely on the library
            // not moving its entries as it grows.
            chrome.push_back(
                &library.AddSprite(Lazy(p.name, z.width, z.height,
                                        [&p, z](Sprite& out) { out.pixels = p.paint(z).pixels; })));
        }
    }
    // Painted now, side by side, for a run that is going to draw them.
    if (options.paintChromeNow)
        RunJobs(static_cast<int>(chrome.size()), threads,
                [&](int job) { chrome[static_cast<std::size_t>(job)]->Pixels(); });

    for (const art::SetPiecePicture& p : art::SetPiecePictures()) {
        Sprite s;
        s.name = p.name;
        s.width = P;
        // Height is a whole multiple of the width: with P = 128 and tall = 2 the picture is 128 x
        // 256.
        s.height = P * p.tall;
        s.paint = [&p, P](Sprite& out) { out.pixels = p.paint(P).pixels; };
        library.AddSprite(std::move(s));
    }

    for (const art::MaterialLook& m : art::MaterialLooks()) {
        engine::Material material;
        material.name = m.name;
        material.pattern = m.pattern;
        material.primary = engine::Color::Hex(m.primary);
        material.secondary = engine::Color::Hex(m.secondary);
        material.tiles = m.tiles;
        library.AddMaterial(std::move(material));
    }
}

bool OutfitArt::IsOnePiece(const std::string& theme) {
    const art::Look* look = art::FindLook(theme);
    // An unknown theme gives false.
    return look && art::IsDress(look->top);
}

OutfitArt::Box OutfitArt::DollBox(const std::string& name) {
    // Frames are measured on a 128 x 256 body, so a frame at x 32, y 64 of size 64 becomes x 0.25,
    // y 0.25, w 0.5, h 0.25.
    auto box = [](art::FrameBox f) {
        return Box{f.x / 128.0f, f.y / 256.0f, f.size / 128.0f, f.size / 256.0f};
    };
    if (name == "doll_body") return Box{0, 0, 1, 1};
    if (name == "doll_face" || name == "doll_face_blink" || name == "doll_hair")
        return box(art::kHeadFrame);
    std::vector<std::string> parts = TitleEunm::SplitItemKey(name);
    if (parts.size() != 2) return {};
    const art::Look* look = art::FindLook(parts[0]);
    const art::SlotPainter* slot = art::FindSlotPainter(parts[1]);
    if (!look || !slot) return {};
    // The frame depends on the look as well as the slot, so two themes' pieces for one slot may
    // sit differently.
    return box(slot->frame(*look));
}

const std::vector<std::string>& OutfitArt::UiPictureNames() {
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const std::vector<std::string> names = NamesOf(art::UiPicturePainters());
    return names;
}

const std::vector<std::string>& OutfitArt::DollPictureNames() {
    static const std::vector<std::string> names = NamesOf(art::DollPicturePainters());
    return names;
}

const std::vector<std::string>& OutfitArt::SetPiecePictureNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const art::SetPiecePicture& p : art::SetPiecePictures()) out.emplace_back(p.name);
        return out;
    }();
    return names;
}

const std::vector<std::string>& OutfitArt::MaterialNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const art::MaterialLook& m : art::MaterialLooks()) out.emplace_back(m.name);
        return out;
    }();
    return names;
}

}  // namespace game
