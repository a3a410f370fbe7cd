// Buttons and toggles: observers of presses, the press scale, the tint over
// a button's subtree, sprite states, labels, and the toggles' click sound.

#include "ViewsTestSupport.h"
#include "engine/Input.h"
#include "framework/views/ButtonViews.h"
#include "framework/views/UtilitiesObjects.h"

namespace {
using namespace engine;
using namespace framework;
using namespace viewtest;

// Keeps the sound ids in the order they were played, and fails the running test if a button asks
// for a fade in either direction.
class RecordingSound : public IButtonSoundPlayer {
 public:
  void PlaySound(int32_t typeAudio, bool fadeOut, bool fadeIn) override {
    played.push_back(typeAudio);
    EXPECT_FALSE(fadeOut);
    EXPECT_FALSE(fadeIn);
  }
  std::vector<int32_t> played;
};

// Counts presses and releases apart, so a test can tell a lost release from a lost press.
class Observer : public EventfulButton::IObserver {
 public:
  void OnPointerDown(EventfulButton&) override { ++downs; }
  void OnPointerUp(EventfulButton&) override { ++ups; }
  int downs = 0, ups = 0;
};

class ButtonsTest : public ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    // The toggles get a pointer to commonData, which in turn points at sound. Both are fixture
    // members so that they last for the whole test body.
    commonData.SoundManager = &sound;
  }
  static PointerEventData Press(int pointerId = 0) {
    PointerEventData e;
    e.pointerId = pointerId;
    return e;
  }
  CompositeEventfulButtonView* CompositeButton() {
    auto* v = ViewTemplates::Instantiate<CompositeEventfulButtonView>(ViewTemplates::CompositeEventfulButtonView,
                                                                       &CanvasRoot());
    Place(v->GetGameObject(), 40, 70, {120, 60});
    // One frame passes before the view is handed out, so tests start from a button that has
    // already been updated once in its place.
    Frames(1);
    return v;
  }
  RecordingSound sound;
  CommonData commonData;
};

TEST_F(ButtonsTest, MultipleToggleShowsTheViewAfterTheCurrentOne) {
  GameObject* root = GameObject::Create("language");
  auto* toggle = root->AddComponent<MultipleToggleButton>();
  for (int i = 0; i < 3; ++i) toggle->buttons.push_back(GameObject::Create("state", &root->GetTransform())->AddComponent<framework::View>());
  // Gives the index of the one active view, -1 when none is active and -2 when several are, so a
  // comparison with an index also proves that the other views are hidden.
  auto shown = [&] {
    int which = -1;
    for (int i = 0; i < 3; ++i)
      if (toggle->buttons[static_cast<std::size_t>(i)]->SceneObject()->ActiveSelf()) which = which == -1 ? i : -2;
    return which;
  };
  toggle->Init(&commonData, 0);
  // Init with 0 shows view 1, and Init with 2 wraps round to view 0.
  EXPECT_EQ(shown(), 1);
  toggle->NextIndex();
  toggle->NextIndex();
  EXPECT_EQ(shown(), 1) << "NextIndex shows nothing";
  // The index stands at 1 after Init, the view on show; two steps take it to 2 and then round to
  // 0, while view 1 stays visible.
  EXPECT_EQ(toggle->Index(), 0);
  toggle->Init(&commonData, 2);
  EXPECT_EQ(shown(), 0);
  toggle->OnClick();
  EXPECT_EQ(shown(), 1);
  // One sound in all: OnClick plays it, while both Init calls and NextIndex are silent.
  EXPECT_EQ(sound.played, std::vector<int32_t>{IButtonSoundPlayer::ClickButtonSound});
}

TEST_F(ButtonsTest, ToggleSwitchesItsSidesAndClicksOnce) {
  auto* toggle = ViewTemplates::Instantiate<ToggleTextButton>(ViewTemplates::ToggleTextButton, &CanvasRoot());
  toggle->Init(&commonData, true);
  GameObject& on = toggle->GetOnButtonTransform()->GetGameObject();
  GameObject& off = toggle->GetOffButtonTransform()->GetGameObject();
  EXPECT_TRUE(on.ActiveSelf());
  EXPECT_FALSE(off.ActiveSelf());
  // Invokes the click event of the visible side directly, with no pointer or layout involved. The
  // next test goes through real input.
  on.GetComponent<Button>()->OnClick().Invoke();
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_FALSE(on.ActiveSelf());
  EXPECT_TRUE(off.ActiveSelf());
  EXPECT_EQ(sound.played.size(), 1u);
  toggle->SetAllText("Hints");
  EXPECT_EQ(toggle->OnText()->GetText(), "Hints");
  EXPECT_EQ(toggle->OffText()->GetText(), "Hints");
  // SetOnText touches one side only, so the off side must still hold the text that SetAllText gave
  // to both.
  toggle->SetOnText("Yes");
  EXPECT_EQ(toggle->OffText()->GetText(), "Hints");
}

TEST_F(ButtonsTest, ToggleClickedThroughThePointerRoutesToItsSide) {
  auto* toggle = ViewTemplates::Instantiate<ToggleTextButton>(ViewTemplates::ToggleTextButton, &CanvasRoot());
  Place(toggle->GetGameObject(), 40, 40, {120, 50});
  // Both sides fill the toggle's rectangle, so the same point hits whichever side is active.
  for (auto* side : {"OnButton", "OffButton"}) Place(*toggle->GetGameObject().FindChild(side), 0, 0, {120, 50});
  toggle->Init(&commonData, false);
  Frames(1);
  Shot("toggle_off");
  // The point (100, 65) is the centre of the toggle, which starts at (40, 40) and is 120 by 50.
  // Press and release are queued a frame apart, so each is handled in its own frame.
  Input::EnqueuePointerDown({100, 65});
  Frames(1);
  Input::EnqueuePointerUp({100, 65});
  Frames(1);
  EXPECT_TRUE(toggle->IsOn());
  Shot("toggle_on");
  EXPECT_TRUE(Near(Pixel(60, 50), {0.15f, 0.65f, 0.25f, 1}, 0.08f)) << "the on side is drawn";
}

struct GateCase {
  const char* name;
  bool interactable;
  NavigationMode navigation;
  int pointerId;
  bool observed;
};
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }
// Takes the fixture from ButtonsTest and the case from the parameter interface, which lets one
// test body run once for each row of kGates.
class EventfulGateTest : public ButtonsTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(EventfulGateTest, ObserverHearsOnlyUsablePrimaryPresses) {
  const GateCase& c = GetParam();
  auto* go = RectTransform::CreateObject("button", &CanvasRoot());
  go->AddComponent<engine::Image>();
  auto* button = go->AddComponent<EventfulButton>();
  auto* view = go->AddComponent<EventfulButtonView>();
  view->Button = button;
  Observer observer;
  // The observer is set on the view but must arrive at the button, because the button is what
  // receives the presses below.
  view->SetObserver(&observer);
  EXPECT_EQ(button->Observer(), &observer);
  button->SetInteractable(c.interactable);
  button->SetNavigation(c.navigation);
  PointerEventData e = Press(c.pointerId);
  // The handlers are called directly, so it is the button itself that has to turn a press away,
  // not the input system in front of it.
  button->OnPointerDown(e);
  button->OnPointerUp(e);
  EXPECT_EQ(observer.downs, c.observed ? 1 : 0);
  EXPECT_EQ(observer.ups, c.observed ? 1 : 0);
}
// The rows that expect silence each change one condition of the Usable row, so a failing name
// points at the condition. Pointer 2 is heard and -1 is not, so the gate cannot be a plain test
// for pointer 0.
const GateCase kGates[] = {
    {"Usable", true, NavigationMode::Automatic, 0, true},
    {"Touch", true, NavigationMode::Automatic, 2, true},
    {"NotInteractable", false, NavigationMode::Automatic, 0, false},
    {"NoNavigation", true, NavigationMode::None, 0, false},
    {"SecondaryPointer", true, NavigationMode::Automatic, -1, false},
};
// The row's name becomes part of the test's name, where GoogleTest accepts only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Gates, EventfulGateTest, ::testing::ValuesIn(kGates),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonsTest, PressScalesDownAndAShortTapSpringsBackAsFast) {
  CompositeEventfulButtonView* v = CompositeButton();
  Observer observer;
  v->SetObserver(&observer);
  PointerEventData e = Press();
  v->Button->OnPointerDown(e);
  EXPECT_EQ(observer.downs, 1) << "the view passes the press on";
  // The press takes no more than 0.1 s to shrink the view to 0.9 of its scale on all three axes.
  Seconds(0.1);
  EXPECT_TRUE(NearV(v->LocalScale(), {0.9f, 0.9f, 0.9f}));
  v->Button->OnPointerUp(e);
  EXPECT_EQ(observer.ups, 1);
  Seconds(0.1);
  EXPECT_TRUE(NearV(v->LocalScale(), {1, 1, 1}));

  v->Button->OnPointerDown(e);
  Seconds(0.03);
  v->Button->OnPointerUp(e);
  // Read straight after the release, while the tween is the one going back. A press held for about
  // 0.03 s must not take the full 0.1 s to return; the tolerance leaves room for time moving in
  // frames.
  const float elapsedBack = v->ScaleTween().Duration();
  EXPECT_NEAR(elapsedBack, 0.033f, 0.02f) << "springs back over the time it went down";
  Seconds(0.06);
  EXPECT_TRUE(NearV(v->LocalScale(), {1, 1, 1}));
}

TEST_F(ButtonsTest, PressScaleIsRelativeToTheDesignerScale) {
  CompositeEventfulButtonView* v = CompositeButton();
  // The new base scale takes effect through ResetLocalScale. The press multiplies it: 2 * 0.9 =
  // 1.8 and, on z, 1 * 0.9 = 0.9. A press that set 0.9 outright would fail here.
  v->InitialLocalScale = {2, 2, 1};
  v->ResetLocalScale();
  PointerEventData e = Press();
  v->Button->OnPointerDown(e);
  Seconds(0.2);
  EXPECT_TRUE(NearV(v->LocalScale(), {1.8f, 1.8f, 0.9f}));
  v->Button->OnPointerUp(e);
  Seconds(0.2);
  EXPECT_TRUE(NearV(v->LocalScale(), {2, 2, 1}));
}

TEST_F(ButtonsTest, CompositeButtonTintsEveryImageOfItsSubtree) {
  CompositeEventfulButtonView* v = CompositeButton();
  // The true asks for inactive children as well. The count is asserted first, since the loops
  // below would prove little if they ran over fewer images.
  auto images = v->SceneObject()->GetComponentsInChildren<engine::Image>(true);
  ASSERT_EQ(images.size(), 2u);
  PointerEventData e = Press();
  v->Button->OnPointerDown(e);
  Frames(1);
  for (engine::Image* image : images) EXPECT_EQ(image->Tint(), v->Button->Colors().pressed);
  Shot("composite_button_pressed");
  v->Button->OnPointerUp(e);
  v->Button->SetInteractable(false);
  Frames(1);
  for (engine::Image* image : images) EXPECT_EQ(image->Tint(), v->Button->Colors().disabled);
  // No frame runs after this, so the tint has to be cleared while the view is being deactivated
  // and not in a later update.
  v->SetActive(false);
  for (engine::Image* image : images) EXPECT_EQ(image->Tint(), kWhite) << "cleared when it goes";
}

TEST_F(ButtonsTest, SpriteStateShowsTheNormalSpriteAtOnce) {
  auto* v = ViewTemplates::Instantiate<TextButtonView>(ViewTemplates::TextButtonView, &CanvasRoot());
  Frames(1);
  EXPECT_EQ(v->Button->TargetGraphic(), v->Image()) << "the button tints this view's image";
  PointerEventData e = Press();
  // The button is held down while the sprites arrive. The view must still show the normal one, and
  // the pressed one goes to the button's own state.
  v->Button->OnPointerDown(e);
  framework::SpriteState state;
  state.Normal = engine::Sprite::FromTexture(Texture::Solid(4, 4, kWhite));
  state.Pressed = engine::Sprite::FromTexture(Texture::Solid(4, 4, kBlack));
  v->SetSpriteState(state);
  EXPECT_EQ(v->Sprite(), state.Normal);
  EXPECT_EQ(v->Button->GetSpriteState().pressed, state.Pressed);
  EXPECT_EQ(v->SpriteState().Normal, state.Normal);
}

TEST_F(ButtonsTest, TextButtonResetLeavesTheLabelColour) {
  auto* v = ViewTemplates::Instantiate<TextButtonView>(ViewTemplates::TextButtonView, &CanvasRoot());
  Place(v->GetGameObject(), 20, 75, {160, 50});
  v->SetText("Play");
  v->SetColor(kRed);
  v->SetTextColor(kBlue);
  v->SetTextColorAlpha(0.5f);
  // The reset returns the image's colour to its initial value but keeps the label's: blue with the
  // alpha of 0.5 set above. The label needs its own ResetTextColor to become white.
  v->ResetInternals();
  EXPECT_EQ(v->Color(), v->InitialColor());
  EXPECT_EQ(v->TextColor(), Color(0, 0, 1, 0.5f));
  v->ResetTextColor();
  EXPECT_EQ(v->TextColor(), kWhite);
  v->SetInteractable(false);
  EXPECT_FALSE(v->Interactable());
  v->SetInteractable(true);
  // Back from the reset, the button goes where its user puts it, with a
  // label longer than one line of it.
  Place(v->GetGameObject(), 20, 75, {160, 50});
  v->SetText("Paramètres À propos");
  Frames(1);
  Vector3 button[4], label[4];
  v->RectTransform()->GetWorldCorners(button);
  static_cast<RectTransform&>(v->TargetText->GetTransform()).GetWorldCorners(label);
  // Corner 0 serves as the lower left and corner 2 as the upper right, so these two are enough to
  // test that one rectangle lies inside another.
  EXPECT_TRUE(button[0].x >= 0 && button[0].y >= 0 && button[2].x <= kWidth && button[2].y <= kHeight)
      << "the button lies in the picture";
  EXPECT_TRUE(label[0].x >= button[0].x && label[0].y >= button[0].y && label[2].x <= button[2].x &&
              label[2].y <= button[2].y)
      << "the label lies on the button";
  EXPECT_EQ(v->Text(), "Paramètres À propos") << "two lines, shrunk to fit";
  EXPECT_LT(v->TargetText->FontSize(), 22);
  Shot("text_button_view");
}

TEST_F(ButtonsTest, CreateButtonViewReplacesTheClickListeners) {
  int before = 0, after = 0;
  TextButtonView* made = nullptr;
  std::function<TextButtonView*(const std::string&, Transform*)> make = [&](const std::string& name, Transform* parent) {
    auto* v = ViewTemplates::Instantiate<TextButtonView>(ViewTemplates::TextButtonView, parent);
    v->SceneObject()->SetName(name);
    // This listener stands for whatever the factory wires up. CreateButtonView must drop it and
    // leave its own action as the only one, hence 0 and 1 after a single click.
    v->Button->OnClick().AddListener([&] { ++before; });
    return v;
  };
  Utilities::CreateButtonView<TextButtonView>(made, make, "play", &CanvasRoot(), [&] { ++after; });
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->SceneObject()->Name(), "play");
  made->Button->OnClick().Invoke();
  EXPECT_EQ(before, 0);
  EXPECT_EQ(after, 1);
  TextButtonView* none = nullptr;
  // A factory that returns null is accepted: the variable stays null and no listener is attached.
  Utilities::CreateButtonView<TextButtonView>(
      none, [](const std::string&, Transform*) -> TextButtonView* { return nullptr; }, "x", nullptr, [] {});
  EXPECT_EQ(none, nullptr);
}

}  // namespace
