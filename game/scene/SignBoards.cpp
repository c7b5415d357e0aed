#include "game/scene/SignBoards.hpp"

#include "engine/world/MeshRenderer.hpp"
#include "game/match/Sign.hpp"

void SignBoards::LateUpdate() {
    if (!sign) return;
    for (std::size_t i = 0; i < boards.size() && i < sign->Icon.size(); ++i)
        if (boards[i]) boards[i]->sprite = sign->Icon[i];
}
