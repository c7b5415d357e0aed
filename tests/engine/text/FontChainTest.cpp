#include "engine/text/FontChain.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/TempDir.hpp"

namespace {

using engine::FontChain;
using Face = FontChain::Face;

// The one folder is process-wide: every test leaves the usual search behind it.
struct OnlyFolder {
    explicit OnlyFolder(const std::string& dir) { FontChain::SetOnlyDirectory(dir); }
    ~OnlyFolder() { FontChain::SetOnlyDirectory(""); }
};

TEST(FontChainTest, ReadsTheFontsOfTheOneFolderAndNoOther) {
    TempDir dir;
    // A Latin file under the name the chain looks for; no CJK file at all.
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                               dir / "NotoSans-Bold.ttf");
    {
        OnlyFolder only(dir.Path().string());
        FontChain chain;
        EXPECT_EQ(chain.FileOf(Face::Latin), dir / "NotoSans-Bold.ttf");
        EXPECT_TRUE(chain.Provides(Face::Latin, U'A'));
        // The system's CJK collection is not looked at, so nothing draws Chinese.
        EXPECT_EQ(chain.FileOf(Face::CjkSC), "");
        EXPECT_EQ(chain.Pick(U'时', "en", -1), -1);
    }
    // Back to the usual search: the system's fonts again.
    FontChain chain;
    EXPECT_EQ(chain.FileOf(Face::Latin).rfind("/usr/share/fonts/", 0), 0u) << chain.FileOf(Face::Latin);
    EXPECT_EQ(chain.Pick(U'时', "en", -1), static_cast<int>(Face::CjkSC));
}

// The gear on an English menu is drawn from the symbol face without opening the Arabic
// or CJK faces to look for it; letters still go through the language's order.
TEST(FontChainTest, APictographOpensNoOtherScriptsFace) {
    FontChain chain;
    ASSERT_NE(chain.FileOf(Face::DejaVu), "") << "the symbol face is installed";
    EXPECT_EQ(chain.Pick(U'\u2699', "en", -1), static_cast<int>(Face::DejaVu));
    EXPECT_EQ(chain.Pick(U'\u2699', "ar", -1), static_cast<int>(Face::DejaVu));
    for (Face unopened : {Face::CjkSC, Face::CjkJP, Face::MicroHei})
        EXPECT_FALSE(chain.Opened(unopened)) << static_cast<int>(unopened);
    EXPECT_EQ(chain.Pick(U'时', "en", -1), static_cast<int>(Face::CjkSC));
    EXPECT_TRUE(chain.Opened(Face::CjkSC));
}

}  // namespace
