#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Scene.hpp"

#include "support/Frames.hpp"

using namespace engine;
using testing_support::kStep;
using testing_support::RunFor;

namespace {

// Writes every hook it receives into a shared journal as "<name>.<hook>".
struct Probe : Component {
    std::vector<std::string>* log;
    std::string id;
    Probe(std::vector<std::string>* l, std::string i) : log(l), id(std::move(i)) {}
    void Awake() override { log->push_back(id + ".Awake"); }
    void OnEnable() override { log->push_back(id + ".OnEnable"); }
    void Start() override { log->push_back(id + ".Start"); }
    void Update() override { log->push_back(id + ".Update"); }
    void LateUpdate() override { log->push_back(id + ".LateUpdate"); }
    void OnDisable() override { log->push_back(id + ".OnDisable"); }
    void OnDestroy() override { log->push_back(id + ".OnDestroy"); }
};

using Journal = std::vector<std::string>;

}  // namespace

TEST(Lifecycle, HooksRunInOrderOverTheFirstFrames) {
    Journal log;  // outlives the scene, which logs its goodbyes
    Scene scene;
    auto& obj = scene.CreateObject("a");
    obj.AddComponent<Probe>(&log, "a");
    EXPECT_EQ(log, (Journal{"a.Awake", "a.OnEnable"}));
    scene.Tick(kStep);
    scene.Tick(kStep);
    EXPECT_EQ(log, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                            "a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        Journal* log;
        explicit Spawner(Journal* l) : log(l) {}
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            scene().CreateObject("late").AddComponent<Probe>(log, "late");
        }
    };
    Journal log;  // outlives the scene, which logs its goodbyes
    Scene scene;
    scene.CreateObject("s").AddComponent<Spawner>(&log);
    scene.Tick(kStep);
    EXPECT_EQ(log, (Journal{"late.Awake", "late.OnEnable"}));
    scene.Tick(kStep);
    EXPECT_EQ(log, (Journal{"late.Awake", "late.OnEnable", "late.Start", "late.Update",
                            "late.LateUpdate"}));
}

// Updates go in creation order, also for one that starts long after the others, and
// stay so after the lists close the gaps that destroyed components and components
// without an Update of their own leave behind.
TEST(Lifecycle, UpdatesKeepCreationOrderAsTheListsCloseTheirGaps) {
    struct Quiet : Component {};  // no Update of its own: leaves the lists after a frame
    Journal log;                  // outlives the scene, which logs its goodbyes
    Scene scene;
    auto& gone = scene.CreateObject("gone");
    gone.AddComponent<Probe>(&log, "gone");
    auto& never = scene.CreateObject("never");  // goes without ever starting
    never.SetActive(false);
    never.AddComponent<Probe>(&log, "never");
    scene.CreateObject("quiet").AddComponent<Quiet>();
    auto& late = scene.CreateObject("late");
    late.SetActive(false);
    late.AddComponent<Probe>(&log, "late");
    scene.CreateObject("last").AddComponent<Probe>(&log, "last");
    scene.Tick(kStep);
    scene.Destroy(&gone);
    scene.Destroy(&never);
    scene.Tick(kStep);
    scene.Tick(kStep);  // the gaps are closed by now
    log.clear();
    late.SetActive(true);
    scene.Tick(kStep);
    scene.Tick(kStep);
    EXPECT_EQ(log, (Journal{"late.Awake", "late.OnEnable", "late.Start", "late.Update",
                            "last.Update", "late.LateUpdate", "last.LateUpdate", "late.Update",
                            "last.Update", "late.LateUpdate", "last.LateUpdate"}));
}

// Components that start out of creation order, or are switched off and on again
// after starting, still update in creation order.
TEST(Lifecycle, UpdatesKeepCreationOrderWhateverOrderComponentsStartIn) {
    Journal log;  // outlives the scene, which logs its goodbyes
    Scene scene;
    std::vector<GameObject*> objects;
    for (const char* id : {"a", "b", "c"}) {
        auto& o = scene.CreateObject(id);
        o.SetActive(false);
        o.AddComponent<Probe>(&log, id);
        objects.push_back(&o);
    }
    for (int i : {2, 0, 1}) {
        objects[static_cast<std::size_t>(i)]->SetActive(true);
        scene.Tick(kStep);
    }
    auto* b = objects[1]->GetComponent<Probe>();
    b->SetEnabled(false);
    scene.Tick(kStep);
    b->SetEnabled(true);
    log.clear();
    scene.Tick(kStep);
    EXPECT_EQ(log, (Journal{"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate",
                            "c.LateUpdate"}));
}

TEST(Lifecycle, InactiveObjectWakesOnFirstActivationOnly) {
    Journal log;  // outlives the scene, which logs its goodbyes
    Scene scene;
    auto& parent = scene.CreateObject("p");
    parent.SetActive(false);
    auto& child = scene.CreateObject("c", &parent);
    child.AddComponent<Probe>(&log, "c");
    scene.Tick(kStep);
    EXPECT_TRUE(log.empty()) << "nothing runs under an inactive parent";

    parent.SetActive(true);
    EXPECT_EQ(log, (Journal{"c.Awake", "c.OnEnable"}));
    parent.SetActive(false);
    parent.SetActive(true);
    scene.Tick(kStep);
    EXPECT_EQ(log, (Journal{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable", "c.Start",
                            "c.Update", "c.LateUpdate"}));
}

TEST(Lifecycle, TemplateWakesAfterWholeTreeIsBuilt) {
    struct NeedsSibling : Component {
        bool sawChild = false;
        void Awake() override { sawChild = gameObject().ChildCount() == 1; }
    };
    Scene scene;
    Template t{"thing", [](GameObject& root) {
                   root.AddComponent<NeedsSibling>();
                   root.scene().CreateObject("child", &root);
               }};
    auto& a = scene.Instantiate(t);
    auto& b = scene.Instantiate(t);
    EXPECT_TRUE(a.GetComponent<NeedsSibling>()->sawChild);
    EXPECT_NE(&a, &b);
    EXPECT_EQ(b.ChildCount(), 1u) << "every copy is built fresh";
}

TEST(Lifecycle, DestroyIsDeferredAndReferencesReadAsNone) {
    Journal log;  // outlives the scene, which logs its goodbyes
    Scene scene;
    auto& parent = scene.CreateObject("p");
    auto& child = scene.CreateObject("c", &parent);
    auto& probe = child.AddComponent<Probe>(&log, "c");
    Ref<GameObject> refParent(parent);
    Ref<Probe> refProbe(probe);
    scene.Tick(kStep);
    log.clear();

    struct Killer : Component {
        GameObject* victim;
        bool stillThere = false;
        explicit Killer(GameObject* v) : victim(v) {}
        void Update() override {
            if (!victim) return;
            scene().Destroy(victim);
            stillThere = victim->GetComponentInChildren<Probe>() != nullptr;  // until frame end
            victim = nullptr;
        }
    };
    auto& killer = scene.CreateObject("k").AddComponent<Killer>(&parent);
    scene.Tick(kStep);  // the killer's first Update destroys the parent
    EXPECT_TRUE(killer.stillThere);
    EXPECT_FALSE(refParent);
    EXPECT_FALSE(refProbe);
    EXPECT_EQ(log.back(), "c.OnDestroy");
    EXPECT_THROW(refProbe->Name(), NullReference);
    EXPECT_EQ(scene.Find("c", true), nullptr);
}

TEST(Lifecycle, FailingHookIsLoggedAndFrameGoesOn) {
    struct Boom : Component {
        void Update() override { throw std::runtime_error("kaput"); }
    };
    struct Counter : Component {
        int n = 0;
        void Update() override { ++n; }
    };
    Scene scene;
    std::vector<std::string> errors;
    auto previous = platform::SetLogSink(
        [&](platform::LogLevel, std::string_view m) { errors.emplace_back(m); });
    scene.CreateObject("bomb").AddComponent<Boom>();
    auto& c = scene.CreateObject("counter").AddComponent<Counter>();
    scene.Tick(kStep);
    scene.Tick(kStep);
    platform::SetLogSink(previous);
    EXPECT_EQ(c.n, 2);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("bomb"), std::string::npos);
    EXPECT_NE(errors[0].find("kaput"), std::string::npos);
}

namespace {
struct Even : Component {};
template <int N>
struct Numbered : std::conditional_t<N % 2 == 0, Even, Component> {};
template <int... N>
void AddNumbered(GameObject& o, std::integer_sequence<int, N...>) {
    (o.AddComponent<Numbered<N>>(), ...);
}
}  // namespace

// More classes than the kept answers have room for: those that share a place take it
// over from each other, and every answer stays right.
TEST(Lifecycle, FindByTypeStaysRightForManyClasses) {
    Scene scene;
    auto& o = scene.CreateObject("many");
    AddNumbered(o, std::make_integer_sequence<int, 200>{});
    std::vector<Even*> even;
    for (const auto& c : o.Components())
        if (auto* e = dynamic_cast<Even*>(c.get())) even.push_back(e);
    ASSERT_EQ(even.size(), 100u);
    for (int ask = 0; ask < 3; ++ask) EXPECT_EQ(scene.FindObjectsOfType<Even>(), even);
}

TEST(Lifecycle, FindByTypeSkipsInactiveUnlessAsked) {
    struct Marker : Component {};
    Scene scene;
    auto& hidden = scene.CreateObject("hidden");
    auto& m = hidden.AddComponent<Marker>();
    hidden.SetActive(false);
    EXPECT_EQ(scene.FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Marker>(true), &m);
    auto& kid = scene.CreateObject("kid", &hidden);
    EXPECT_EQ(kid.GetComponentInParent<Marker>(), &m);
}

// Finds by type take short cuts (final classes by address, others by the answer kept
// for their class); the answers are those of a dynamic_cast, for final classes, their
// bases, const look-ups and a component whose base sits behind another one alike, the
// first time and every time after.
TEST(Lifecycle, FindByTypeTellsClassesApartAsACastWould) {
    struct Base : Component {};
    struct Sealed final : Base {};
    struct Other final : Component {};
    struct Open : Base {};
    struct Payload {
        double data[3] = {};
        virtual ~Payload() = default;
    };
    struct Behind : Payload, Open {};  // its Component part is not at its start
    Scene scene;
    auto& a = scene.CreateObject("a");
    auto& sealed = a.AddComponent<Sealed>();
    auto& b = scene.CreateObject("b");
    auto& open = b.AddComponent<Open>();
    auto& other = b.AddComponent<Other>();
    auto& c = scene.CreateObject("c");
    auto& behind = c.AddComponent<Behind>();

    for (int ask = 0; ask < 2; ++ask) {
        SCOPED_TRACE(ask);
        EXPECT_EQ(a.GetComponent<Sealed>(), &sealed);
        EXPECT_EQ(a.GetComponent<const Sealed>(), &sealed);
        EXPECT_EQ(a.GetComponent<Base>(), &sealed);
        EXPECT_EQ(a.GetComponent<Open>(), nullptr);
        EXPECT_EQ(a.GetComponent<Other>(), nullptr);
        EXPECT_EQ(b.GetComponent<Sealed>(), nullptr);
        EXPECT_EQ(b.GetComponent<Base>(), &open);
        EXPECT_EQ(b.GetComponent<const Base>(), &open);
        EXPECT_EQ(b.GetComponent<Other>(), &other);
        EXPECT_EQ(c.GetComponent<Base>(), &behind);
        EXPECT_EQ(c.GetComponent<Behind>(), &behind);
        EXPECT_EQ(scene.FindObjectOfType<Other>(), &other);
        EXPECT_EQ(scene.FindObjectsOfType<Base>(), (std::vector<Base*>{&sealed, &open, &behind}));
        EXPECT_EQ(scene.FindObjectsOfType<Open>(), (std::vector<Open*>{&open, &behind}));
        EXPECT_EQ(scene.FindObjectsOfType<Sealed>(), std::vector<Sealed*>{&sealed});
    }
}
