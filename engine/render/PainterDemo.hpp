#pragma once
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Painter;

// One sample line per language the game ships (code, text), chosen to touch the
// letters each one needs: accents, Turkish dotted and dotless i, Arabic with digits.
const std::vector<std::pair<std::string, std::string>>& LanguageSamples();

// Draws a test card of the toolkit on the whole canvas: panels, buttons in every tone
// and state, a progress bar and one line of text per language.
void PainterDemo(Painter& painter);

}  // namespace engine
