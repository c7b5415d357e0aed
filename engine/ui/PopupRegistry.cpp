/*
 * Keeps a process-wide table of popup templates and spawns copies from it. Get fills in the
 * components a popup needs and tags the copy with its name, which FindOpen later matches against
 * the popups of the current scene.
 */
#include "engine/ui/PopupRegistry.hpp"

#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiRoot.hpp"
#include "engine/ui/View.hpp"
#include "platform/Log.hpp"

namespace engine {

std::map<std::string, Template>& PopupRegistry::Templates() {
    // Built on first use, so registration works even during static initialisation.
    static std::map<std::string, Template> templates;
    return templates;
}

void PopupRegistry::Register(const std::string& name, Template t) {
    // The template takes the key as its name; registering a name again replaces the earlier
    // template.
    t.name = name;
    Templates()[name] = std::move(t);
}

void PopupRegistry::Clear() {
    Templates().clear();
}

bool PopupRegistry::Has(const std::string& name) {
    return Templates().count(name) > 0;
}

Popup* PopupRegistry::Get(const std::string& name, GameObject* parent) {
    auto it = Templates().find(name);
    if (it == Templates().end()) {
        platform::LogWarning("no popup named \"" + name + "\"");
        return nullptr;
    }
    Scene* scene = Scene::Current();
    if (!parent)
        if (UiRoot* root = UiRoot::Main()) parent = root->PopupLayer();
    GameObject& obj = scene->Instantiate(it->second, parent);
    if (!obj.GetComponent<RectTransform>()) obj.AddComponent<RectTransform>().Stretch();
    auto& group = obj.GetComponent<CanvasGroup>() ? *obj.GetComponent<CanvasGroup>()
                                                  : obj.AddComponent<CanvasGroup>();
    // While blocksRaycasts is off, DialogKeys::Topmost also passes the copy over.
    group.alpha = 0;
    group.blocksRaycasts = false;
    Popup* popup = obj.GetComponent<Popup>();
    if (!popup) popup = &obj.AddComponent<Popup>();
    popup->popupName = name;
    return popup;
}

Popup* PopupRegistry::FindOpen(const std::string& name) {
    Popup* found = nullptr;
    // The last match wins, so the order of this list decides which copy counts as newest.
    for (Popup* p : Scene::Current()->FindObjectsOfType<Popup>())
        if (p->popupName == name && !p->gameObject().IsDestroying()) found = p;
    return found;
}

}  // namespace engine
