/*
 * Pins down when the engine calls a behaviour's hooks and when objects, components and scenes
 * really come and go. Many tests attach a Recorder, which writes hook names into the fixture's
 * journal j, step whole frames and compare the journal, so both the order and the number of calls
 * matter. Destruction and scene loads are requested at one moment and carried out within a frame,
 * so Ref handles are used to ask about an object that may be gone. The later tests call back into
 * the engine from inside hooks, where reparenting, waking and starting routines must be refused.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "tests/support/GameTemplates.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::Recorder;
using Journal = std::vector<std::string>;

class LifecycleTest : public EngineTest {};

TEST_F(LifecycleTest, NewObjectHasDefaults) {
  GameObject* go = GameObject::Create("Piece");
  EXPECT_EQ(go->Name(), "Piece");
  EXPECT_EQ(go->Tag(), "Untagged");
  EXPECT_EQ(go->Layer(), 0);
  EXPECT_TRUE(go->ActiveSelf());
  EXPECT_TRUE(go->ActiveInHierarchy());
  EXPECT_EQ(go->GetTransform().Parent(), nullptr);
  EXPECT_EQ(go->GetComponent<Transform>(), &go->GetTransform());
}

TEST_F(LifecycleTest, HooksRunInEngineOrder) {
  GameObject* go = GameObject::Create("A");
  auto* r = go->AddComponent<Recorder>(&j);
  // Update and LateUpdate enter the journal just when this is set; without it the updates counter
  // still goes up.
  r->logUpdates = true;
  EXPECT_EQ(j, (Journal{"Awake", "OnEnable"}));  // inside AddComponent
  Frames(2);
  // The deactivation supplies the one OnDisable. Destroying an object that is already inactive
  // adds OnDestroy alone.
  go->SetActive(false);
  Destroy(go);
  Frames(1);
  EXPECT_EQ(j, (Journal{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "Update", "LateUpdate",
                        "OnDisable", "OnDestroy"}));
}

TEST_F(LifecycleTest, StartRunsOnceBeforeFirstUpdateEvenAcrossReenable) {
  GameObject* go = GameObject::Create();
  auto* r = go->AddComponent<Recorder>(&j);
  r->logUpdates = true;
  Frames(1);
  // A behaviour that has started goes straight to Update when enabled again; Start is tied to its
  // first enabled frame and not to OnEnable.
  r->SetEnabled(false);
  Frames(1);
  r->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(std::count(j.begin(), j.end(), "Start"), 1);
  EXPECT_EQ(j, (Journal{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnEnable", "Update",
                        "LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledBehaviourGetsAwakeButStartWaitsForEnable) {
  GameObject* go = GameObject::Create();
  // Two switches are tested apart here: an inactive object holds back Awake, while a disabled
  // behaviour on an active object gets Awake but neither OnEnable nor Start. The object must be
  // inactive before AddComponent, which would otherwise run Awake on the spot.
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>(&j);
  r->SetEnabled(false);
  EXPECT_TRUE(j.empty());  // inactive object: nothing yet
  go->SetActive(true);
  EXPECT_EQ(j, (Journal{"Awake"}));
  Frames(2);
  EXPECT_EQ(r->updates, 0);
  r->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(j, (Journal{"Awake", "OnEnable", "Start"}));
  EXPECT_EQ(r->updates, 1);
}

TEST_F(LifecycleTest, BehaviourAddedDuringUpdateStartsNextFrame) {
  GameObject* go = GameObject::Create();
  auto* spawner = go->AddComponent<Recorder>(nullptr);
  Recorder* child = nullptr;
  // Runs inside frame 1. The new behaviour gets Awake and OnEnable within AddComponent, but joins
  // Start and Update from frame 2, so after two frames its update count is 1.
  spawner->onUpdate = [&] {
    if (!child) child = GameObject::Create("late")->AddComponent<Recorder>(&j);
  };
  Frames(1);
  EXPECT_EQ(j, (Journal{"Awake", "OnEnable"}));
  EXPECT_EQ(child->updates, 0);
  Frames(1);
  EXPECT_EQ(j, (Journal{"Awake", "OnEnable", "Start"}));
  EXPECT_EQ(child->updates, 1);
}

TEST_F(LifecycleTest, ActiveInHierarchyFollowsParents) {
  GameObject* root = GameObject::Create("root");
  GameObject* mid = GameObject::Create("mid", &root->GetTransform());
  GameObject* leaf = GameObject::Create("leaf", &mid->GetTransform());
  leaf->AddComponent<Recorder>(&j, "leaf");
  mid->SetActive(false);
  EXPECT_TRUE(leaf->ActiveSelf());
  EXPECT_FALSE(leaf->ActiveInHierarchy());
  // The leaf is inactive already, so this adds no second OnDisable, and waking mid under it adds
  // no OnEnable. Hooks follow changes of ActiveInHierarchy, not of the flags along the way: four
  // SetActive calls give one OnDisable and one further OnEnable.
  root->SetActive(false);
  mid->SetActive(true);  // still under an inactive root
  EXPECT_FALSE(leaf->ActiveInHierarchy());
  root->SetActive(true);
  EXPECT_TRUE(leaf->ActiveInHierarchy());
  EXPECT_EQ(j, (Journal{"leaf.Awake", "leaf.OnEnable", "leaf.OnDisable", "leaf.OnEnable"}));
}

TEST_F(LifecycleTest, ReparentingUnderInactiveParentDisables) {
  GameObject* hidden = GameObject::Create("hidden");
  hidden->SetActive(false);
  GameObject* go = GameObject::Create("go");
  go->AddComponent<Recorder>(&j);
  go->GetTransform().SetParent(&hidden->GetTransform());
  EXPECT_FALSE(go->ActiveInHierarchy());
  ASSERT_FALSE(j.empty());
  EXPECT_EQ(j.back(), "OnDisable");
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndHandlesThenReadNone) {
  GameObject* go = GameObject::Create("doomed");
  GameObject* child = GameObject::Create("child", &go->GetTransform());
  auto* r = child->AddComponent<Recorder>(&j);
  // Handles to the root, to a component on its child and to the child's transform, since
  // destroying the root must take the whole subtree with it.
  Ref<GameObject> goRef(go);
  Ref<Recorder> compRef(r);
  Ref<Transform> childTransform(&child->GetTransform());
  bool stillThereDuringUpdate = false;
  auto* watcher = GameObject::Create("watcher")->AddComponent<Recorder>(nullptr);
  watcher->onUpdate = [&] {
    if (Time::FrameCount() == 1) {
      Destroy(go);
      stillThereDuringUpdate = static_cast<bool>(goRef) && static_cast<bool>(compRef);
    }
  };
  Frames(1);
  EXPECT_TRUE(stillThereDuringUpdate);
  EXPECT_TRUE(goRef.IsNone());
  EXPECT_TRUE(goRef.IsDestroyed());
  EXPECT_TRUE(compRef == nullptr);
  EXPECT_TRUE(childTransform.IsNone());
  EXPECT_THROW(compRef->Enabled(), MissingObjectError);
  ASSERT_FALSE(j.empty());
  EXPECT_EQ(j.back(), "OnDestroy");
  EXPECT_EQ(E().GetWorld().ObjectCount(), 1u);
}

TEST_F(LifecycleTest, EmptyHandleIsNoneButNotDestroyed) {
  Ref<GameObject> empty;
  EXPECT_TRUE(empty.IsNone());
  EXPECT_FALSE(empty.IsDestroyed());
  Ref<Behaviour> base = Ref<Recorder>(GameObject::Create()->AddComponent<Recorder>(nullptr));
  EXPECT_TRUE(base);
  EXPECT_TRUE(RefCast<Recorder>(base));
  // The behaviour is alive and known to be a Recorder, so a cast to an unrelated type gives none.
  EXPECT_FALSE(RefCast<enginetest::Host>(base));
  EXPECT_FALSE(RefCast<Recorder>(Ref<Behaviour>()).IsDestroyed()) << "empty stays empty";
}

TEST_F(LifecycleTest, CastOfADestroyedHandleIsStillDestroyed) {
  GameObject* go = GameObject::Create();
  const Ref<Behaviour> base = Ref<Recorder>(go->AddComponent<Recorder>(nullptr));
  Destroy(go);
  Frames(1);
  ASSERT_TRUE(base.IsDestroyed());
  // Once the object is gone its type can't be checked, so the cast passes on the destroyed state
  // instead of turning it into an empty handle.
  EXPECT_TRUE(RefCast<Recorder>(base).IsDestroyed()) << "its own type";
  EXPECT_TRUE(RefCast<enginetest::Host>(base).IsDestroyed()) << "a type it never was: no longer knowable";
  EXPECT_TRUE(RefCast<Recorder>(base).IsNone());
}

TEST_F(LifecycleTest, OnDestroyOnlyAfterAwake) {
  GameObject* go = GameObject::Create();
  // The object never becomes active, so Awake never runs, and OnDestroy is owed only to a
  // behaviour that had its Awake.
  go->SetActive(false);
  go->AddComponent<Recorder>(&j);
  Destroy(go);
  Frames(1);
  EXPECT_TRUE(j.empty());
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
  GameObject* go = GameObject::Create();
  auto* r = go->AddComponent<Recorder>(&j);
  // Destruction waits for the end of the frame, so the component still gets its Start in the
  // coming frame before OnDisable and OnDestroy.
  Destroy(r);
  EXPECT_EQ(go->GetComponent<Recorder>(), r);  // still there this frame
  Frames(1);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(j, (Journal{"Awake", "OnEnable", "Start", "OnDisable", "OnDestroy"}));
  Destroy(&go->GetTransform());  // refused
  Frames(1);
  EXPECT_EQ(go->GetComponent<Transform>(), &go->GetTransform());
  EXPECT_TRUE(sink_->Contains("transform cannot be destroyed"));
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndOthersStillRun) {
  // One standard exception and one plain int, because a handler for std::exception alone would let
  // the second escape.
  const std::function<void()> throwers[] = {[] { throw std::runtime_error("boom"); }, [] { throw 42; }};
  for (const auto& thrower : throwers) {
    engine::Engine::ResetInstance();
    const int errorsBefore = sink_->ErrorCount();
    auto* bad = GameObject::Create("bad")->AddComponent<Recorder>(nullptr);
    auto* good = GameObject::Create("good")->AddComponent<Recorder>(nullptr);
    bad->onUpdate = thrower;
    // A behaviour that throws stays in the loop, so its Update fails in both frames; the zero
    // delay lets this call add its one error in the same span.
    bad->Invoke("later", thrower, 0);
    Frames(2);
    EXPECT_EQ(good->updates, 2);
    EXPECT_EQ(sink_->ErrorCount() - errorsBefore, 3);  // two Updates and the invoke
  }
  EXPECT_TRUE(sink_->Contains("boom"));
}

TEST_F(LifecycleTest, ComponentLookups) {
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", &root->GetTransform());
  GameObject* b = GameObject::Create("b", &a->GetTransform());
  // b gets its Recorder before a, so finding ra first shows that the search follows the hierarchy
  // from the top and not the order of adding.
  auto* rb = b->AddComponent<Recorder>(nullptr);
  auto* ra = a->AddComponent<Recorder>(nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), ra);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 2u);
  EXPECT_EQ(rb->GetComponentInParent<Recorder>(), rb);
  EXPECT_EQ(b->GetTransform().Parent()->GetComponentInParent<Recorder>(), ra);
  a->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
  EXPECT_EQ(root->FindChild("a/b"), b);
  EXPECT_EQ(root->GetChild(0), a);
}

// ---- scenes

class SceneTest : public EngineTest {};

TEST_F(SceneTest, LoadReplacesSceneButKeepsSurvivors) {
  Ref<GameObject> manager, piece;
  SceneManager::RegisterScene("first", [&] {
    GameObject* m = GameObject::Create("manager");
    m->AddComponent<Recorder>(&j, "manager");
    GameObject::Create("managerChild", &m->GetTransform());
    DontDestroyOnLoad(m);
    manager = m;
    piece = GameObject::Create("piece");
    piece->AddComponent<Recorder>(&j, "piece");
  });
  SceneManager::RegisterScene("second", [&] { GameObject::Create("board"); });
  ASSERT_TRUE(SceneManager::LoadScene("first"));
  Frames(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "first");
  ASSERT_TRUE(SceneManager::LoadScene("second"));
  EXPECT_TRUE(piece);  // the load waits for the frame
  Frames(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "second");
  EXPECT_TRUE(piece.IsNone());
  ASSERT_TRUE(manager);
  EXPECT_NE(manager->FindChild("managerChild"), nullptr);
  ASSERT_FALSE(j.empty());
  EXPECT_EQ(j.back(), "piece.OnDestroy");
  EXPECT_EQ(std::count(j.begin(), j.end(), "manager.OnDestroy"), 0);
}

TEST_F(SceneTest, SceneObjectsAwakeOnlyAfterTheBuilderReturns) {
  // While a scene is being built, AddComponent does not run Awake; the hooks wait until the
  // builder returns. b is inactive by then, so it gets none, though it was active when its
  // Recorder was added.
  SceneManager::RegisterScene("s", [&] {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Recorder>(&j, "a");
    j.push_back("built a");
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Recorder>(&j, "b");
    b->SetActive(false);
    j.push_back("built b");
  });
  SceneManager::LoadScene("s");
  // Asked for between frames, the load is done early enough for a.Start to run in this same frame.
  Frames(1);
  EXPECT_EQ(j, (Journal{"built a", "built b", "a.Awake", "a.OnEnable", "a.Start"}));
}

TEST_F(SceneTest, UnknownSceneIsRefusedAndNothingChanges) {
  SceneManager::RegisterScene("boot", [] { GameObject::Create("x"); });
  SceneManager::LoadScene("boot");
  Frames(1);
  EXPECT_FALSE(SceneManager::LoadScene("nowhere"));
  Frames(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "boot");
  EXPECT_EQ(E().GetWorld().ObjectCount(), 1u);
  EXPECT_TRUE(sink_->Contains("nowhere"));
}

TEST_F(SceneTest, AsyncLoadHeldAtNinetyPercentUntilAllowed) {
  SceneManager::RegisterScene("map", [] { GameObject::Create("map"); });
  auto load = SceneManager::LoadSceneAsync("map");
  ASSERT_TRUE(load);
  // Progress stops at 0.9 while activation is held back, here for three frames; the scene is
  // switched in the first frame after permission.
  load->SetAllowSceneActivation(false);
  Frames(3);
  EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
  EXPECT_FALSE(load->IsDone());
  EXPECT_NE(SceneManager::ActiveSceneName(), "map");
  load->SetAllowSceneActivation(true);
  Frames(1);
  EXPECT_TRUE(load->IsDone());
  EXPECT_EQ(SceneManager::ActiveSceneName(), "map");
}

TEST_F(SceneTest, TemplateInstancesAwakeAfterTheirTreeIsBuilt) {
  // The builder reaches j through the fixture, so it must not be run once this test is over.
  Templates::Register("Prefabs/Piece", [&](Transform* parent) {
    GameObject* root = GameObject::Create("Piece", parent);
    root->AddComponent<Recorder>(&j, "root");
    GameObject* icon = GameObject::Create("Icon", &root->GetTransform());
    icon->AddComponent<Recorder>(&j, "icon");
    j.push_back("built");
    return root;
  });
  GameObject* container = GameObject::Create("container");
  // Awake is held back for the tree and then runs root first, child second. Both hooks of the root
  // come before the child's Awake.
  GameObject* piece = Templates::Instantiate("Prefabs/Piece", &container->GetTransform());
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->GetTransform().Parent(), &container->GetTransform());
  EXPECT_EQ(j, (Journal{"built", "root.Awake", "root.OnEnable", "icon.Awake", "icon.OnEnable"}));
  EXPECT_EQ(Templates::Instantiate("Prefabs/Missing"), nullptr);
  test_support::RestoreGameTemplates();
}

// ---- more destruction and activation edges

TEST_F(LifecycleTest, RoutinesCannotStartFromOnDisableOrOnDestroy) {
  // Body is a coroutine: calling it makes the routine, and started goes up only when the routine
  // is first run. A count of 0 therefore shows that StartRoutine did not run it.
  struct Stubborn : Behaviour {
    int started = 0;
    Routine Body() {
      ++started;
      co_await NextFrame{};
    }
    void OnDisable() override { StartRoutine(Body()); }
    void OnDestroy() override { StartRoutine(Body()); }
  };
  GameObject* go = GameObject::Create("stubborn");
  auto* s = go->AddComponent<Stubborn>();
  go->SetActive(false);
  EXPECT_EQ(s->started, 0);
  go->SetActive(true);
  Destroy(go);
  Frames(1);
  // s is gone by now, so the check asks the world for live routines instead of reading started.
  EXPECT_EQ(E().GetWorld().ActiveRoutineCount(), 0u);
}

TEST_F(LifecycleTest, DestroyChainedFromOnDestroyHappensInTheSameFrame) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  b->AddComponent<Recorder>(&j, "b");
  struct Chain : Behaviour {
    GameObject* other = nullptr;
    // Runs while a is being destroyed. The request for b is carried out before the frame is over,
    // not left for the next one.
    void OnDestroy() override { Destroy(other); }
  };
  a->AddComponent<Chain>()->other = b;
  Ref<GameObject> rb(b);
  Destroy(a);
  Destroy(a);  // twice is harmless
  Frames(1);
  EXPECT_TRUE(rb.IsNone());
  ASSERT_FALSE(j.empty());
  EXPECT_EQ(j.back(), "b.OnDestroy");
}

TEST_F(LifecycleTest, SceneLoadAskedDuringUpdateHappensAtFrameEnd) {
  SceneManager::RegisterScene("a", [] { GameObject::Create("inA"); });
  SceneManager::RegisterScene("b", [this] {
    GameObject::Create("inB")->AddComponent<Recorder>(&j, "inB");
    j.push_back("built b");
  });
  SceneManager::LoadScene("a");
  Frames(1);
  auto* r = GameObject::Create("loader")->AddComponent<Recorder>(&j, "loader");
  r->logUpdates = true;
  // Frame 1 was spent on loading a, so this asks for b in the loader's first Update. The journal
  // then shows the order: the frame's LateUpdate still runs, the old scene is torn down, the
  // builder runs, its objects wake, and Start waits for the next frame.
  r->onUpdate = [] {
    if (Time::FrameCount() == 2) SceneManager::LoadScene("b");
  };
  j.clear();
  Frames(1);
  EXPECT_EQ(j, (Journal{"loader.Start", "loader.Update", "loader.LateUpdate", "loader.OnDisable",
                        "loader.OnDestroy", "built b", "inB.Awake", "inB.OnEnable"}));
  Frames(1);
  ASSERT_FALSE(j.empty());
  EXPECT_EQ(j.back(), "inB.Start");
}

TEST_F(LifecycleTest, HandlesCompareByObject) {
  GameObject* a = GameObject::Create("a");
  Ref<GameObject> r1(a), r2(a), none;
  EXPECT_TRUE(r1 == r2);
  EXPECT_TRUE(r1 == a);
  EXPECT_FALSE(r1 == none);
  Destroy(a);
  Frames(1);
  EXPECT_TRUE(r1 == none);  // both read as none now
}

TEST_F(LifecycleTest, ObjectBeingDestroyedCannotBeWokenAgain) {
  struct Reviver : Behaviour {
    // The toggles must have no effect: one that got through would add another OnDisable or
    // OnEnable to the Recorder's journal.
    void OnDestroy() override {
      GetGameObject().SetActive(false);
      GetGameObject().SetActive(true);
      SetEnabled(false);
      SetEnabled(true);
    }
  };
  GameObject* go = GameObject::Create("zombie");
  go->AddComponent<Reviver>();
  go->AddComponent<Recorder>(&j);
  Destroy(go);
  Frames(1);
  EXPECT_EQ(j, (Journal{"Awake", "OnEnable", "Start", "OnDisable", "OnDestroy"}));
}

TEST_F(LifecycleTest, ComponentAddedInAwakeDoesNotRunItsSiblingsOnEnableEarly) {
  struct Builder : Recorder {
    explicit Builder(Journal* journal) : Recorder(journal, "a"), journal_(journal) {}
    // Adding a component to the object from inside Awake wakes the new one at once, nested in this
    // call. That must not sweep in this behaviour's own OnEnable, which has to wait until its
    // Awake has returned.
    void Awake() override {
      Recorder::Awake();
      GetGameObject().AddComponent<Recorder>(journal_, "added");
      journal_->push_back("a.Awake returns");
    }
    Journal* journal_;
  };
  // On an active object, and woken by the activation of an inactive one.
  for (bool activatedLater : {false, true}) {
    SCOPED_TRACE(activatedLater ? "activated later" : "active object");
    j.clear();
    GameObject* go = GameObject::Create("o");
    if (activatedLater) go->SetActive(false);
    go->AddComponent<Builder>(&j);
    Journal expected{"a.Awake", "added.Awake", "added.OnEnable", "a.Awake returns", "a.OnEnable"};
    if (activatedLater) {
      go->AddComponent<Recorder>(&j, "b");
      go->SetActive(true);
      expected.insert(expected.end(), {"b.Awake", "b.OnEnable"});
    }
    EXPECT_EQ(j, expected);
  }
}

TEST_F(SceneTest, FailingBuilderStillLetsLaterObjectsWake) {
  SceneManager::RegisterScene("broken", [] {
    // Waking is held back while a builder runs. The hold must end even when the builder throws,
    // here with an int; if it stayed, the Recorder added below would get no Awake or OnEnable.
    GameObject::Create("half");
    throw 7;
  });
  SceneManager::LoadScene("broken");
  Frames(1);
  EXPECT_TRUE(sink_->Contains("Building scene 'broken' failed"));
  GameObject::Create("later")->AddComponent<Recorder>(&j);
  EXPECT_EQ(j, (Journal{"Awake", "OnEnable"}));
}

// ---- hierarchy changes and routines during teardown

TEST_F(LifecycleTest, ChildDetachingItselfDuringItsParentsDestructionIsRefusedAndFreed) {
  struct Runaway : Behaviour {
    // Had this call gone through, the child would have left the tree in the middle of its parent's
    // destruction and might have outlived it. The refusal is logged, and both objects are counted
    // out (before - 2).
    void OnDisable() override { GetTransform().SetParent(nullptr); }
  };
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", &parent->GetTransform());
  child->AddComponent<Runaway>();
  child->AddComponent<Recorder>(&j, "child");
  Ref<GameObject> rc(child);
  const auto before = E().GetWorld().ObjectCount();
  Destroy(parent);
  Frames(1);
  EXPECT_TRUE(rc.IsNone()) << "the child went down with its parent";
  EXPECT_EQ(E().GetWorld().ObjectCount(), before - 2);
  EXPECT_TRUE(sink_->Contains("cannot change while objects are being"));
  EXPECT_EQ(j, (Journal{"child.Awake", "child.OnEnable", "child.Start", "child.OnDisable", "child.OnDestroy"}));
}

TEST_F(LifecycleTest, ReparentingFromOnDisableOfADeactivationIsRefused) {
  struct Mover : Behaviour {
    Transform* target = nullptr;
    // Called in the middle of the parent's deactivation, where the hierarchy may not change: the
    // child keeps its old parent and an error is logged. The same move works once SetActive has
    // returned.
    void OnDisable() override { GetTransform().SetParent(target); }
  };
  GameObject* parent = GameObject::Create("parent");
  GameObject* other = GameObject::Create("other");
  GameObject* child = GameObject::Create("child", &parent->GetTransform());
  child->AddComponent<Mover>()->target = &other->GetTransform();
  parent->SetActive(false);
  EXPECT_EQ(child->GetTransform().Parent(), &parent->GetTransform());
  EXPECT_GE(sink_->ErrorCount(), 1);
  child->GetTransform().SetParent(&other->GetTransform());  // outside the hooks it works
  EXPECT_EQ(child->GetTransform().Parent(), &other->GetTransform());
}

TEST_F(LifecycleTest, RoutineStartedFromOnDisableDuringADestroyRunsNothing) {
  struct Stubborn : Behaviour {
    // Points at a counter in the test, which can still be read after the behaviour is destroyed.
    int* started = nullptr;
    Routine Body(int* n) {
      ++*n;
      co_await NextFrame{};
    }
    void OnDisable() override { StartRoutine(Body(started)); }
    void OnDestroy() override { StartRoutine(Body(started)); }
  };
  for (bool componentOnly : {false, true}) {
    SCOPED_TRACE(componentOnly ? "component" : "object");
    int started = 0;
    GameObject* go = GameObject::Create("stubborn");
    auto* s = go->AddComponent<Stubborn>();
    s->started = &started;
    if (componentOnly) Destroy(s);
    else Destroy(go);
    Frames(1);
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(sink_->Contains("being destroyed"));
    EXPECT_EQ(E().GetWorld().ActiveRoutineCount(), 0u);
  }
}

// ---- per-frame hooks only where a behaviour overrides them

TEST_F(LifecycleTest, OnlyBehavioursThatOverrideAHookAreWalkedForIt) {
  struct Quiet : Behaviour {};
  struct UpdatesOnly : Behaviour {
    int n = 0;
    void Update() override { ++n; }
  };
  struct LateOnly : Behaviour {
    int n = 0;
    void LateUpdate() override { ++n; }
  };
  struct Inherits : UpdatesOnly {};  // overridden further up still counts
  World& w = E().GetWorld();
  for (int i = 0; i < 5; ++i) GameObject::Create("quiet")->AddComponent<Quiet>();
  auto* u = GameObject::Create("u")->AddComponent<UpdatesOnly>();
  auto* l = GameObject::Create("l")->AddComponent<LateOnly>();
  auto* in = GameObject::Create("in")->AddComponent<Inherits>();
  Frames(3);
  EXPECT_EQ(u->n, 3);
  EXPECT_EQ(l->n, 3);
  EXPECT_EQ(in->n, 3);
  // u and in are walked for Update, l for LateUpdate; the five Quiet behaviours appear in neither
  // list.
  EXPECT_EQ(w.UpdateWalkSize(), 2u);
  EXPECT_EQ(w.LateUpdateWalkSize(), 1u);
  Destroy(&u->GetGameObject());
  Frames(2);
  EXPECT_EQ(w.UpdateWalkSize(), 1u);
}

TEST_F(LifecycleTest, BehaviourMadeDuringUpdateGetsNoUpdateOrLateUpdateBeforeStart) {
  GameObject* go = GameObject::Create();
  auto* spawner = go->AddComponent<Recorder>(nullptr);
  Recorder* late = nullptr;
  spawner->onUpdate = [&] {
    if (!late) {
      late = GameObject::Create("late")->AddComponent<Recorder>(&j, "late");
      // Set after AddComponent but still in time, since no Update comes before Start in frame 2.
      // Had LateUpdate of frame 1 reached the new behaviour, the journal would show it ahead of
      // Start.
      late->logUpdates = true;
    }
  };
  Frames(2);
  EXPECT_EQ(j, (Journal{"late.Awake", "late.OnEnable", "late.Start", "late.Update", "late.LateUpdate"}));
}
