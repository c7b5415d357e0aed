/*
 * On enable, destroys the earlier copy if there is one, then instantiates, places and remembers
 * its replacement.
 */
#include "game/scene/CopyOnShow.hpp"

#include "engine/core/GameObject.hpp"

void CopyOnShow::OnEnable() {
    if (engine::GameObject* old = copy_.Get()) scene().Destroy(old);
    engine::GameObject& copy = scene().Instantiate(piece, &gameObject());
    copy.transform.localPosition = localPosition;
    copy_ = engine::Ref<engine::GameObject>(&copy);
}
