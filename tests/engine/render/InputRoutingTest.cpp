// Pointer routing: what is drawn on top first, UI graphics and 2-D colliders
// alike; claimed presses, clicks, drags and the controls built on them.

#include <algorithm>

#include "RenderTestSupport.h"
#include "engine/Input.h"
#include "engine/input/Collider2D.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

namespace {
using namespace engine;
using namespace rendertest;

// Writes "<name>.<event>" for each pointer event it gets.
class Probe : public Behaviour,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler {
 public:
  // The journal is borrowed, not owned: all probes of a test append to the same vector, so the
  // order of entries shows the order of events across objects. It must outlive the probes.
  Probe(std::vector<std::string>* j, std::string name) : j_(j), name_(std::move(name)) {}
  void OnPointerDown(PointerEventData&) override { j_->push_back(name_ + ".down"); }
  void OnPointerUp(PointerEventData&) override { j_->push_back(name_ + ".up"); }
  void OnPointerClick(PointerEventData&) override {
    // The entry is written before the callback runs, so a callback that destroys this object
    // cannot cost the journal its click.
    j_->push_back(name_ + ".click");
    if (onClick) onClick();
  }
  std::function<void()> onClick;

 protected:
  std::vector<std::string>* j_;
  std::string name_;
};

// Also writes "<name>.begin", ".drag" and ".end" for drags.
class DragProbe : public Probe, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  using Probe::Probe;
  // The drag entries go to the same journal as the presses, so a test can see where a drag starts
  // between a down and an up.
  void OnBeginDrag(PointerEventData&) override { j_->push_back(name_ + ".begin"); }
  void OnDrag(PointerEventData&) override { j_->push_back(name_ + ".drag"); }
  void OnEndDrag(PointerEventData&) override { j_->push_back(name_ + ".end"); }
};

// The tests use the same numbers for pointer positions, UI boxes and world positions. This works
// only while the base fixture's camera shows one world unit per pixel with its origin at the lower
// left.
class InputRoutingTest : public DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    // The event system is a single shared instance. Resetting it keeps presses, hover state and
    // settings such as the drag threshold of one test from reaching the next.
    EventSystem::ResetInstance();
    canvasGo = RectTransform::CreateObject("Canvas");
    canvas = canvasGo->AddComponent<Canvas>();
  }
  // With anchors and pivot at the parent's lower left corner, the rectangle reads as x, y, width
  // and height from that corner. For a nested box the position is relative to its parent: a box at
  // 30 inside one at 10 starts at 40 on the screen. Without a parent it goes on the fixture's
  // canvas.
  GameObject* UiBox(Rect r, const char* name, Transform* parent = nullptr) {
    GameObject* go = RectTransform::CreateObject(name, parent ? parent : &canvasGo->GetTransform());
    auto& rt = static_cast<RectTransform&>(go->GetTransform());
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta({r.width, r.height});
    rt.SetAnchoredPosition({r.x, r.y});
    // The image is what makes the box something the pointer can hit. Tests that need a box only as
    // a container turn its raycast target off again.
    go->AddComponent<Image>()->SetColor({0.5f, 0.5f, 0.5f, 1});
    return go;
  }
  Probe* ProbeOn(GameObject* go, const char* name) { return go->AddComponent<Probe>(&j, name); }
  // Here the position is the centre, unlike in UiBox: {50, 50} with size {40, 40} covers 30 to 70
  // on both axes. The box has no renderer, so a test about drawing order has to add one.
  GameObject* WorldBox(Vector2 at, Vector2 size, const char* name) {
    auto* go = GameObject::Create(name);
    go->GetTransform().SetPosition({at.x, at.y, 0});
    go->AddComponent<BoxCollider2D>()->SetSize(size);
    ProbeOn(go, name);
    return go;
  }
  // Queues the event and then runs one frame, in which it is handled. Every helper call is thus a
  // frame of its own; a test that wants several events in one frame uses the queue directly.
  void Down(Vector2 p, int id = 0) {
    Input::EnqueuePointerDown(id, p);
    Frames(1);
  }
  void MoveTo(Vector2 p, int id = 0) {
    Input::EnqueuePointerMove(id, p);
    Frames(1);
  }
  void Up(Vector2 p, int id = 0) {
    Input::EnqueuePointerUp(id, p);
    Frames(1);
  }
  // Press and release arrive in two successive frames at the same point, with no move between
  // them.
  void Tap(Vector2 p, int id = 0) {
    Down(p, id);
    Up(p, id);
  }
  using Journal = std::vector<std::string>;
  GameObject* canvasGo = nullptr;
  Canvas* canvas = nullptr;
};

TEST_F(InputRoutingTest, UiOverAColliderTakesThePointerAndTheColliderGetsNothing) {
  // The collider covers 30 to 70 and the button 40 to 60, so (50, 50) lies on both and (35, 35) on
  // the collider alone.
  WorldBox({50, 50}, {40, 40}, "board");
  ProbeOn(UiBox({40, 40, 20, 20}, "button"), "button");
  Tap({50, 50});
  EXPECT_EQ(j, (Journal{"button.down", "button.up", "button.click"}));
  // Asked after the release: the answer describes what the pointer was last over and does not need
  // a press that is still held.
  EXPECT_TRUE(EventSystem::GetInstance().IsPointerOverUI(0));
  j.clear();
  Tap({35, 35});  // outside the button, on the collider
  EXPECT_EQ(j, (Journal{"board.down", "board.up", "board.click"}));
  EXPECT_FALSE(EventSystem::GetInstance().IsPointerOverUI(0));
}

TEST_F(InputRoutingTest, CameraCanvasAndWorldSpritesAreHitInReverseDrawOrder) {
  // In this mode the canvas is drawn by the camera and takes part in the same sorting as world
  // sprites, which is what lets a sprite lie above a panel.
  canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(camera);
  ProbeOn(UiBox({30, 30, 40, 40}, "panel"), "panel");
  auto* piece = WorldBox({50, 50}, {20, 20}, "piece");
  // The sprite gives the collider a place in the drawing order. At order 5 it lies over the canvas
  // at 0 and under the canvas at 10, the two cases below.
  piece->AddComponent<SpriteRenderer>(SolidSprite(kRed, 20, 20))->SetSortingOrder(5);
  struct Case {
    int canvasOrder;
    const char* takes;
  };
  for (const Case& c : {Case{0, "piece.down"}, Case{10, "panel.down"}}) {
    SCOPED_TRACE(c.canvasOrder);
    canvas->SetSortingOrder(c.canvasOrder);
    j.clear();
    Tap({50, 50});
    // A fatal check, because front() on an empty journal would be undefined behaviour.
    ASSERT_FALSE(j.empty());
    EXPECT_EQ(j.front(), c.takes) << "what is drawn on top takes the press";
    EXPECT_EQ(EventSystem::GetInstance().IsPointerOverUI(0), c.canvasOrder > 5);
  }
  j.clear();
  Tap({35, 35});  // the panel alone
  EXPECT_EQ(j.front(), "panel.down");
}

TEST_F(InputRoutingTest, TopmostDrawnElementIsHitFirst) {
  auto* low = UiBox({30, 30, 40, 40}, "low");
  // Both boxes cover the same area, so sibling order alone decides. The later sibling is drawn on
  // top, and moving it to the front of the list puts it underneath.
  auto* high = UiBox({30, 30, 40, 40}, "high");
  ProbeOn(low, "low");
  ProbeOn(high, "high");
  Tap({50, 50});
  EXPECT_EQ(j, (Journal{"high.down", "high.up", "high.click"}));
  j.clear();
  high->GetTransform().SetAsFirstSibling();  // now drawn below
  Tap({50, 50});
  EXPECT_EQ(j, (Journal{"low.down", "low.up", "low.click"}));
}

TEST_F(InputRoutingTest, CanvasSortingDecidesBetweenCanvases) {
  ProbeOn(UiBox({30, 30, 40, 40}, "first"), "first");
  auto* other = RectTransform::CreateObject("Canvas2");
  // The second canvas is created later but sorts below the first, so the result shows that the
  // sorting order counts and not the order of creation.
  other->AddComponent<Canvas>()->SetSortingOrder(-1);
  ProbeOn(UiBox({30, 30, 40, 40}, "second", &other->GetTransform()), "second");
  Tap({50, 50});
  EXPECT_EQ(j.front(), "first.down") << "the later canvas sorts lower";
}

TEST_F(InputRoutingTest, CanvasGroupThatDoesNotBlockLetsThePointerThrough) {
  WorldBox({50, 50}, {40, 40}, "board");
  auto* panel = UiBox({0, 0, 100, 100}, "panel");
  auto* group = panel->AddComponent<CanvasGroup>();
  ProbeOn(UiBox({40, 40, 20, 20}, "button", &panel->GetTransform()), "button");
  // The setting reaches everything under the group: the panel's own image and the button both let
  // the pointer through, and the press lands on the collider behind them.
  group->SetBlocksRaycasts(false);
  Tap({50, 50});
  EXPECT_EQ(j, (Journal{"board.down", "board.up", "board.click"}));
}

TEST_F(InputRoutingTest, NonInteractableGroupBlocksButItsButtonsDoNotRespond) {
  WorldBox({50, 50}, {40, 40}, "board");
  auto* panel = UiBox({0, 0, 100, 100}, "panel");
  auto* group = panel->AddComponent<CanvasGroup>();
  auto* buttonGo = UiBox({40, 40, 20, 20}, "button", &panel->GetTransform());
  auto* button = buttonGo->AddComponent<Button>();
  int clicks = 0;
  button->OnClick().AddListener([&] { ++clicks; });
  // A group that is not interactable is still hit by the pointer. The press ends at the button,
  // which ignores it, and does not fall through to the board as it does with
  // SetBlocksRaycasts(false).
  group->SetInteractable(false);
  Tap({50, 50});
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(j.empty()) << "the collider below gets nothing";
  EXPECT_FALSE(button->IsInteractable());
  group->SetInteractable(true);
  Tap({50, 50});
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputRoutingTest, AGroupThatIgnoresItsParentGroupsStopsTheWalkUp) {
  WorldBox({50, 50}, {100, 100}, "board");
  auto* outer = UiBox({0, 0, 100, 100}, "outer");
  auto* outerGroup = outer->AddComponent<CanvasGroup>();
  outerGroup->SetBlocksRaycasts(false);
  outerGroup->SetInteractable(false);
  auto* inner = UiBox({10, 10, 80, 80}, "inner", &outer->GetTransform());
  auto* innerGroup = inner->AddComponent<CanvasGroup>();
  // The two panels would otherwise be hit themselves and hide the board. With their images out of
  // the way, the button alone decides whether the press gets through, so an entry in the journal
  // means the button was not hit.
  for (auto* panel : {outer, inner}) panel->GetComponent<Image>()->SetRaycastTarget(false);
  auto* button = UiBox({30, 30, 40, 40}, "button", &inner->GetTransform())->AddComponent<Button>();
  int clicks = 0;
  button->OnClick().AddListener([&] { ++clicks; });
  struct Case {
    bool ignoreParents;
    int clicks;
    bool boardHit;
  };
  // When the inner group ignores its parents, the outer settings no longer apply: the button
  // clicks and blocks the board. When it does not, the outer group makes the button both inert and
  // open to the pointer.
  for (const Case& c : {Case{true, 1, false}, Case{false, 0, true}}) {
    SCOPED_TRACE(c.ignoreParents ? "ignoring the outer group" : "under the outer group");
    innerGroup->SetIgnoreParentGroups(c.ignoreParents);
    clicks = 0;
    j.clear();
    Tap({50, 50});
    EXPECT_EQ(button->IsInteractable(), c.ignoreParents);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(!j.empty(), c.boardHit) << "whether the button blocks the collider below";
  }
}

// The groups above a button are looked up again after every change of the
// tree or of the groups, and its disabled tint follows on the next frame.
TEST_F(InputRoutingTest, AButtonFollowsTheGroupsAboveItThroughChangesOfTheTree) {
  auto* locked = UiBox({0, 0, 50, 100}, "locked");
  auto* open = UiBox({50, 0, 50, 100}, "open");
  auto* holder = UiBox({0, 0, 50, 50}, "holder", &open->GetTransform());
  auto* button = UiBox({0, 0, 20, 20}, "button", &holder->GetTransform())->AddComponent<Button>();
  // Set by the second step and used by the three after it, so the steps build on one another and
  // must run in the order of the table.
  CanvasGroup* added = nullptr;
  struct Step {
    const char* what;
    std::function<void()> change;
    bool interactable;
  };
  const Step steps[] = {
      {"under no group", [] {}, true},
      {"a locked group made above",
       [&] {
         added = open->AddComponent<CanvasGroup>();
         added->SetInteractable(false);
       },
       false},
      {"the group disabled", [&] { added->SetEnabled(false); }, true},
      {"the group enabled", [&] { added->SetEnabled(true); }, false},
      {"the group destroyed", [&] { Destroy(added); }, true},
      {"a locked group on another branch", [&] { locked->AddComponent<CanvasGroup>()->SetInteractable(false); }, true},
      {"its holder moved under it", [&] { holder->GetTransform().SetParent(&locked->GetTransform(), false); }, false},
      {"its holder moved back", [&] { holder->GetTransform().SetParent(&open->GetTransform(), false); }, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    // One frame lets the destroyed group go, and the next lets the button see the changed tree and
    // update its tint.
    Frames(2);  // a destroyed group goes at the end of its frame
    EXPECT_EQ(button->IsInteractable(), step.interactable);
    // Compares two truth values: the tint must equal the disabled colour exactly when the button
    // is not interactable. A tint left over from an earlier step therefore fails in either
    // direction.
    EXPECT_EQ(button->TargetGraphic()->Tint() == button->Colors().disabled, !step.interactable);
  }
}

TEST_F(InputRoutingTest, ClickOnlyOnReleaseOverTheSameElement) {
  ProbeOn(UiBox({10, 40, 20, 20}, "a"), "a");
  ProbeOn(UiBox({60, 40, 20, 20}, "b"), "b");
  Down({20, 50});
  // The pointer leaves a while it is still held. The press stays with a, which gets the release
  // although the pointer is then over b, and no click follows.
  MoveTo({70, 50});
  Up({70, 50});
  EXPECT_EQ(j, (Journal{"a.down", "a.up"})) << "the press is claimed by a; b gets nothing";
  j.clear();
  Down({20, 50});
  MoveTo({70, 50});
  MoveTo({21, 51});
  Up({21, 51});
  EXPECT_EQ(j, (Journal{"a.down", "a.up", "a.click"})) << "back over a before the release";
}

TEST_F(InputRoutingTest, ReleaseOverAChildOfThePressedElementStillClicks) {
  auto* button = UiBox({20, 20, 60, 60}, "button");
  ProbeOn(button, "button");
  UiBox({40, 40, 20, 20}, "label", &button->GetTransform());
  Down({25, 25});
  Up({50, 50});
  EXPECT_EQ(j, (Journal{"button.down", "button.up", "button.click"}));
}

TEST_F(InputRoutingTest, InactiveSubtreesAndPointsOutsideAMaskGetNoInput) {
  WorldBox({50, 50}, {100, 100}, "board");
  auto* viewport = UiBox({20, 20, 30, 30}, "viewport");
  viewport->AddComponent<RectMask2D>();
  // The viewport's own image would take the press at points inside it where no item answers. With
  // it turned off, the journal shows either the item or the board.
  viewport->GetComponent<Image>()->SetRaycastTarget(false);
  ProbeOn(UiBox({0, 0, 60, 60}, "item", &viewport->GetTransform()), "item");  // 20..80 on screen
  Tap({30, 30});
  EXPECT_EQ(j.front(), "item.down");
  j.clear();
  Tap({70, 70});  // drawn there, but clipped away
  EXPECT_EQ(j.front(), "board.down");
  j.clear();
  // Deactivating the parent is enough: the item itself stays active, but is no longer hit because
  // something above it in the tree is not.
  viewport->SetActive(false);
  Tap({30, 30});
  EXPECT_EQ(j.front(), "board.down");
}

TEST_F(InputRoutingTest, TopmostColliderFollowsItsRendererOrder) {
  auto* a = WorldBox({50, 50}, {20, 20}, "a");
  auto* b = WorldBox({50, 50}, {20, 20}, "b");
  // The colliders lie on the same spot, so the renderers' orders decide. The object made first has
  // the higher order, which rules out a result that merely follows creation order.
  a->AddComponent<SpriteRenderer>(SolidSprite(kRed))->SetSortingOrder(5);
  b->AddComponent<SpriteRenderer>(SolidSprite(kBlue))->SetSortingOrder(1);
  Tap({50, 50});
  EXPECT_EQ(j.front(), "a.down");
}

TEST_F(InputRoutingTest, CollidersFollowTheirObjectsTransform) {
  auto* box = WorldBox({20, 20}, {10, 10}, "box");
  // The scale stretches the box from 10 to 30 units wide, so it spans x from 5 to 35: 34 is inside
  // and 36 outside. The collider's own size is unchanged.
  box->GetTransform().SetLocalScale({3, 1, 1});
  auto* circle = GameObject::Create("circle");
  circle->GetTransform().SetPosition({70, 70, 0});
  auto* cc = circle->AddComponent<CircleCollider2D>();
  cc->SetRadius(5);
  EXPECT_TRUE(box->GetComponent<BoxCollider2D>()->OverlapPoint({34, 20}));
  EXPECT_FALSE(box->GetComponent<BoxCollider2D>()->OverlapPoint({36, 20}));
  // (73, 73) is about 4.24 from the centre and inside the radius of 5. (75, 75) is about 7.07
  // away, yet on the corner of the circle's bounding box, so a test by box alone would wrongly
  // accept it.
  EXPECT_TRUE(cc->OverlapPoint({73, 73}));
  EXPECT_FALSE(cc->OverlapPoint({75, 75}));
  EXPECT_EQ(Physics2D::OverlapPoint({73, 73}), cc);
  EXPECT_EQ(Physics2D::OverlapPoint({50, 50}), nullptr);
}

TEST_F(InputRoutingTest, EachPointerIdKeepsItsOwnPress) {
  ProbeOn(UiBox({10, 40, 20, 20}, "a"), "a");
  ProbeOn(UiBox({60, 40, 20, 20}, "b"), "b");
  Input::EnqueuePointerDown(1, {20, 50});
  Input::EnqueuePointerDown(2, {70, 50});
  Frames(1);
  // The releases are queued in the opposite order to the presses, both within one frame. The
  // journal must show b finishing first, so events are handled in queue order and each release
  // finds the press with its own id.
  Input::EnqueuePointerUp(2, {70, 50});
  Input::EnqueuePointerUp(1, {20, 50});
  Frames(1);
  EXPECT_EQ(j, (Journal{"a.down", "b.down", "b.up", "b.click", "a.up", "a.click"}));
}

TEST_F(InputRoutingTest, AMoveOfExactlyTheThresholdStartsADrag) {
  UiBox({0, 0, 100, 100}, "pad")->AddComponent<DragProbe>(&j, "pad");
  // A fixed threshold makes the cases below exact and independent of the default. The fixture's
  // reset drops it before the next test.
  EventSystem::GetInstance().SetDragThreshold(10);
  struct Case {
    Vector2 move;
    bool drags;
  };
  // The distance is measured in a straight line: (6, -8) is exactly 10 long, though neither axis
  // reaches 10. A move equal to the threshold counts as a drag and 9.99 does not.
  for (const Case& c : {Case{{0, 10}, true}, Case{{6, -8}, true}, Case{{0, 9.99f}, false}}) {
    SCOPED_TRACE(std::to_string(c.move.x) + ", " + std::to_string(c.move.y));
    j.clear();
    Down({40, 40}, 1);
    MoveTo(Vector2{40, 40} + c.move, 1);
    Up(Vector2{40, 40} + c.move, 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "pad.begin"), c.drags ? 1 : 0);
  }
}

TEST_F(InputRoutingTest, ASecondPressWithoutAReleaseGivesTheLostPressItsPointerUp) {
  ProbeOn(UiBox({10, 40, 20, 20}, "a"), "a");
  ProbeOn(UiBox({60, 40, 20, 20}, "b"), "b");
  Down({20, 50}, 1);
  // The same id goes down again while its first press is still open. That press is closed first,
  // so a is not left pressed, and only then does b get its own down.
  Down({70, 50}, 1);  // the release of the first press never came
  EXPECT_EQ(j, (Journal{"a.down", "a.up", "b.down"})) << "no click: the lost release is not over a";
  Up({70, 50}, 1);
  EXPECT_EQ(j, (Journal{"a.down", "a.up", "b.down", "b.up", "b.click"}));
}

TEST_F(InputRoutingTest, DestroyingAnObjectInsideItsOwnClickIsSafe) {
  auto* go = UiBox({40, 40, 20, 20}, "button");
  auto* probe = ProbeOn(go, "button");
  // Follows the object without keeping it alive, and turns false once the object is gone. The raw
  // pointer go must not be used after that.
  Ref<GameObject> ref(go);
  probe->onClick = [&] {
    Destroy(go);
    EXPECT_TRUE(ref) << "still there until the end of the frame";
  };
  Tap({50, 50});
  EXPECT_FALSE(ref);
  Tap({50, 50});
  // The three entries are the down, up and click of the first tap. The second tap finds nothing at
  // that point and adds none.
  EXPECT_EQ(j.size(), 3u);
}

TEST_F(InputRoutingTest, ButtonListenersCanBeReplacedAndSeeDownAndUp) {
  auto* button = UiBox({40, 40, 20, 20}, "button")->AddComponent<Button>();
  std::string seen;
  button->OnClick().AddListener([&] { seen += "first "; });
  button->OnDown().AddListener([&] { seen += "down "; });
  button->OnUp().AddListener([&] { seen += "up "; });
  Tap({50, 50});
  // Replaces the click listeners only. Those for down and up stay, so the second tap still reports
  // them, and the release comes before the click each time.
  button->OnClick().SetListener([&] { seen += "second "; });
  Tap({50, 50});
  EXPECT_EQ(seen, "down up first down up second ");
}

TEST_F(InputRoutingTest, ButtonTintsWhilePressedAndSwapsSprites) {
  auto* go = UiBox({40, 40, 20, 20}, "button");
  auto* button = go->AddComponent<Button>();
  ColorBlock colors;
  // Only the pressed colour is changed. The check after the release relies on the default normal
  // tint being 1.
  colors.pressed = {0.5f, 0.5f, 0.5f, 1};
  button->SetColors(colors);
  auto* image = go->GetComponent<Image>();
  // A touch: no hover state in between.
  Down({50, 50}, 1);
  EXPECT_FLOAT_EQ(image->Tint().r, 0.5f);
  Up({50, 50}, 1);
  EXPECT_FLOAT_EQ(image->Tint().r, 1);
  auto pressed = SolidSprite(kRed);
  button->SetTransition(Transition::SpriteSwap);
  // The second entry is the sprite shown while pressed; the other two are left empty.
  button->SetSpriteState({nullptr, pressed, nullptr});
  Down({50, 50}, 1);
  EXPECT_EQ(image->ActiveSprite(), pressed);
  Up({50, 50}, 1);
  // The image was made without a sprite of its own, so ending the swap leaves null again instead
  // of the last sprite shown.
  EXPECT_EQ(image->ActiveSprite(), nullptr);
  EXPECT_FLOAT_EQ(image->GetColor().r, 0.5f) << "transitions leave the colour itself alone";
}

TEST_F(InputRoutingTest, MouseOverAButtonHighlightsItTouchesDoNot) {
  auto* go = UiBox({40, 40, 20, 20}, "button");
  auto* button = go->AddComponent<Button>();
  ColorBlock colors;
  colors.highlighted = {0.9f, 0.9f, 0.5f, 1};
  button->SetColors(colors);
  // Pointer 0 acts as the mouse here, so a move without a press is enough to hover. The same move
  // under id 3 is a touch and leaves the button as it was.
  MoveTo({50, 50});
  EXPECT_TRUE(button->IsHighlighted());
  EXPECT_FLOAT_EQ(go->GetComponent<Image>()->Tint().b, 0.5f);
  MoveTo({10, 10});
  EXPECT_FALSE(button->IsHighlighted());
  MoveTo({50, 50}, 3);
  EXPECT_FALSE(button->IsHighlighted()) << "a touch never hovers";
}

TEST_F(InputRoutingTest, TogglesInAGroupKeepOneOn) {
  auto* groupGo = UiBox({0, 0, 100, 100}, "group");
  groupGo->GetComponent<Image>()->SetRaycastTarget(false);
  auto* group = groupGo->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::string changes;
  for (int i = 0; i < 3; ++i) {
    // The toggles start at x = 5, 35 and 65 and are 20 wide, so taps at 15 and 45 hit the first
    // and the second.
    auto* go = UiBox({5.0f + 30 * static_cast<float>(i), 40, 20, 20}, "toggle", &groupGo->GetTransform());
    auto* check = UiBox({0, 0, 10, 10}, "check", &go->GetTransform())->GetComponent<Image>();
    auto* t = go->AddComponent<Toggle>();
    t->SetCheckGraphic(check);
    t->SetGroup(group);
    // The index is captured by value because the listener outlives the loop variable. The string
    // is shared by reference, so the changes of all the toggles end up in one sequence.
    t->OnValueChanged().AddListener([&changes, i](bool on) { changes += std::to_string(i) + (on ? "+" : "-"); });
    toggles.push_back(t);
  }
  Tap({15, 50});
  Tap({45, 50});
  // Turning on the second toggle reports the first going off before the second goes on, so a
  // listener does not see two of them on at once.
  EXPECT_EQ(changes, "0+0-1+");
  EXPECT_TRUE(toggles[1]->IsOn());
  EXPECT_FALSE(toggles[0]->IsOn());
  EXPECT_FALSE(toggles[0]->CheckGraphic()->Enabled());
  Tap({45, 50});
  EXPECT_TRUE(toggles[1]->IsOn()) << "the group keeps one on";
  group->SetAllowSwitchOff(true);
  // This tap turns the last toggle off. The same tap was refused above, since the group did not
  // yet allow being left with none on.
  Tap({45, 50});
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(InputRoutingTest, SliderFollowsThePointerAndReportsChanges) {
  auto* go = UiBox({0, 40, 100, 20}, "slider");
  auto* fill = UiBox({0, 0, 0, 0}, "fill", &go->GetTransform());
  // The slider shows its value by moving the fill's anchors, so the fill's own size of zero does
  // not matter: at a quarter of the range its right anchor is at 0.25.
  auto& fillRt = static_cast<RectTransform&>(fill->GetTransform());
  auto* slider = go->AddComponent<Slider>();
  slider->SetFillRect(&fillRt);
  slider->SetMaxValue(10);
  std::vector<float> values;
  slider->OnValueChanged().AddListener([&](float v) { values.push_back(v); });
  // The slider is 100 pixels wide and runs from 0 to 10, so a press at x = 25 sets 2.5 at once,
  // without a drag.
  Down({25, 50});
  EXPECT_NEAR(slider->Value(), 2.5f, 0.01f);
  EXPECT_NEAR(fillRt.AnchorMax().x, 0.25f, 0.01f);
  MoveTo({80, 50});
  Up({80, 50});
  EXPECT_NEAR(slider->Value(), 8, 0.01f);
  slider->SetWholeNumbers(true);
  slider->SetValue(3.4f);
  EXPECT_EQ(slider->Value(), 3);
  // Three changes, three reports. The release at x = 80 repeats the value of the move and adds
  // nothing, and 3.4 is reported after rounding, as 3.
  EXPECT_EQ(values, (std::vector<float>{2.5f, 8, 3}));
  // A value below the range is held at the minimum. It comes after the list of reports has been
  // compared, so it does not appear there.
  slider->SetValue(-5);
  EXPECT_EQ(slider->Value(), 0);
}

// The content is 140 taller than the viewport. Its anchored y therefore runs from 0 at the top to
// 140 at the bottom, while the normalized position runs the other way, from 1 to 0.
class ScrollTest : public InputRoutingTest {
 protected:
  void SetUp() override {
    InputRoutingTest::SetUp();
    // A 60-high viewport at y 20..80, over a 200-high content pinned to its top.
    auto* view = UiBox({20, 20, 60, 60}, "scroll");
    view->AddComponent<RectMask2D>();
    scroll = view->AddComponent<ScrollRect>();
    auto* contentGo = RectTransform::CreateObject("content", &view->GetTransform());
    content = static_cast<RectTransform*>(&contentGo->GetTransform());
    content->SetAnchors({0, 1}, {1, 1});
    // With pivot and anchors at the top edge, y = 0 lines up the two tops, and a growing y moves
    // the content up to show what is further down.
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 200});
    content->SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    // The position counts from the content's lower left corner, which starts at y = -120 on the
    // screen. The button thus covers 50 to 70 there, in view, and a tap at (40, 60) hits it.
    button = UiBox({10, 170, 40, 20}, "button", content)->AddComponent<Button>();
    button->OnClick().AddListener([this] { ++clicks; });
    scroll->OnValueChanged().AddListener([this](Vector2 p) { positions.push_back(p); });
  }
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  Button* button = nullptr;
  int clicks = 0;
  std::vector<Vector2> positions;
};

TEST_F(ScrollTest, DraggingTakesThePointerFromAButtonAndMovesTheContent) {
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4f) << "at the top";
  Down({40, 60});  // on the button
  // The drag is split in two moves, as a hand would make it. Once it is recognised as a drag, the
  // scroll view takes the pointer over and the button no longer gets its click.
  MoveTo({40, 65});
  MoveTo({40, 90});
  Up({40, 90});
  EXPECT_EQ(clicks, 0) << "a drag is no click";
  EXPECT_GT(content->AnchoredPosition().y, 20);
  EXPECT_FALSE(positions.empty());
  EXPECT_LT(scroll->VerticalNormalizedPosition(), 1);
  Tap({40, 40});
  EXPECT_EQ(clicks, 0) << "the button moved away";
}

TEST_F(ScrollTest, TappingAButtonInsideStillClicks) {
  Tap({40, 60});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollTest, ElasticContentSpringsBackAndClampedStopsAtTheEdge) {
  // Without inertia the release leaves no speed behind, so the spring alone moves the content back
  // during the frames that follow.
  scroll->SetInertia(false);
  Down({40, 30});
  MoveTo({40, 20});
  MoveTo({40, 10});  // pulls the top edge down, past its limit
  EXPECT_LT(content->AnchoredPosition().y, 0);
  // The pointer went 20 pixels past the limit. The content must follow, but by less than the full
  // 20, which is what sets the elastic type apart from an unlimited one.
  EXPECT_GT(content->AnchoredPosition().y, -20) << "the rubber band follows less than the pointer";
  Up({40, 10});
  Frames(60);
  EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.1f);
  scroll->SetMovementType(ScrollRect::MovementType::Clamped);
  Down({40, 30});
  MoveTo({40, 20});
  MoveTo({40, 10});
  EXPECT_NEAR(content->AnchoredPosition().y, 0, 1e-3f);
  Up({40, 10});
}

TEST_F(ScrollTest, AFlingGlidesOnAndStopsOnTheEnginesClock) {
  scroll->SetMovementType(ScrollRect::MovementType::Clamped);
  Down({40, 30});
  // Four moves of 10 pixels in four frames, so the view has a steady speed to measure by the time
  // the pointer is released.
  for (int y = 40; y <= 70; y += 10) MoveTo({40, static_cast<float>(y)});
  Up({40, 70});
  const float released = content->AnchoredPosition().y;
  EXPECT_GT(scroll->Velocity().y, 0);
  Frames(10);
  const float glided = content->AnchoredPosition().y;
  EXPECT_GT(glided, released);
  Frames(600);
  // An exact zero is expected, so the glide has to be ended at some point: a speed that only
  // shrinks by a factor each frame would stay slightly above it.
  EXPECT_EQ(scroll->Velocity().y, 0);
  EXPECT_LE(content->AnchoredPosition().y, 140 + 1e-3f) << "clamped at the far end";
}

TEST_F(ScrollTest, NormalizedPositionMovesTheContent) {
  scroll->SetNormalizedPosition({0, 0});
  EXPECT_NEAR(content->AnchoredPosition().y, 140, 1e-3f);
  // Halfway is (1 - 0.5) * 140 = 70. The last check shows that setting the position from code is
  // reported to listeners too, just as a drag is.
  scroll->SetNormalizedPosition({0, 0.5f});
  EXPECT_NEAR(content->AnchoredPosition().y, 70, 1e-3f);
  EXPECT_NEAR(positions.back().y, 0.5f, 1e-4f);
}

TEST(UiEvent, ListenersChangedDuringAnInvocationCountFromTheNextOne) {
  Event<> e;
  std::string seen;
  int second = -1;
  // In the first round this listener adds a third one, which must wait for the next round. The id
  // it returns lets the other listener remove it.
  const int first = e.AddListener([&] {
    seen += "a";
    second = e.AddListener([&] { seen += "b"; });
  });
  e.AddListener([&] {
    seen += "c";
    // Removes the first listener while the event is still being raised. The second round then runs
    // the remaining two in the order they were added, so "ac" grows to "accb".
    e.RemoveListener(first);
  });
  e.Invoke();
  EXPECT_EQ(seen, "ac");
  e.Invoke();
  EXPECT_EQ(seen, "accb");
  EXPECT_GT(second, 0);
}

TEST_F(InputRoutingTest, EscapeIsTheBackKey) {
  Input::EnqueueKeyDown(KeyCode::Escape);
  Frames(1);
  // A key counts as just pressed only during the frame that handled the event, so the check
  // follows directly after that one frame.
  EXPECT_TRUE(Input::GetKeyDown(Input::kBackKey));
}

}  // namespace
