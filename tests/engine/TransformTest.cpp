/*
 * Checks how transforms combine position, rotation and scale along parent chains, and how the
 * hierarchy is changed and searched. The expected world values are worked out by hand and compared
 * through Near, which allows for rounding. Make creates each transform on a new game object, so
 * the tests need the engine fixture even though no frame is run.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/Math.h"

using namespace engine;
using enginetest::EngineTest;

namespace {
::testing::AssertionResult Near(Vector3 a, Vector3 b) {
  if (Approximately(a, b, 1e-3f)) return ::testing::AssertionSuccess();
  // Prints both vectors, since EXPECT_TRUE alone would show only the expression that failed.
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", "
                                       << b.y << ", " << b.z << ")";
}
}  // namespace

class TransformTest : public EngineTest {
 protected:
  Transform& Make(const char* name, Transform* parent = nullptr) {
    return GameObject::Create(name, parent)->GetTransform();
  }
};

// World values of a child under a moved, rotated and scaled parent.
struct ChainCase {
  const char* name;
  Vector3 parentPos, parentEuler, parentScale, childLocal;
  Vector3 expectedWorld;
};
class TransformChainTest : public TransformTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(TransformChainTest, WorldPositionAndBack) {
  const auto c = GetParam();
  Transform& parent = Make("parent");
  parent.SetLocalPosition(c.parentPos);
  parent.SetLocalEulerAngles(c.parentEuler);
  parent.SetLocalScale(c.parentScale);
  Transform& child = Make("child", &parent);
  child.SetLocalPosition(c.childLocal);
  EXPECT_TRUE(Near(child.Position(), c.expectedWorld));
  EXPECT_TRUE(Near(parent.TransformPoint(c.childLocal), c.expectedWorld));
  // The way back divides by the parent's scale, so a case in the table must not use a scale of 0.
  EXPECT_TRUE(Near(parent.InverseTransformPoint(c.expectedWorld), c.childLocal));
  // Sets a world position that has to be turned into a local one through the parent's rotation and
  // scale. Reading it back must give the same point.
  child.SetPosition(c.expectedWorld + Vector3(1, 0, 0));
  EXPECT_TRUE(Near(child.Position(), c.expectedWorld + Vector3(1, 0, 0)));
}

// A local point is scaled first, then turned, then moved. In MovedTurnedZ270Scaled, (0, 1, 0)
// becomes (0, 3, 0), the turn makes it (3, 0, 0), and adding (3, 4, 0) gives (6, 4, 0). Turning
// before scaling would give (4, 4, 0), so the uneven scale exposes a wrong order.
INSTANTIATE_TEST_SUITE_P(
    Table, TransformChainTest,
    ::testing::Values(ChainCase{"Identity", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {1, 2, 3}},
                      ChainCase{"Moved", {10, 5, 0}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {11, 7, 3}},
                      ChainCase{"TurnedZ90", {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
                      ChainCase{"TurnedZ180Scaled", {0, 0, 0}, {0, 0, 180}, {2, 2, 1}, {1, 1, 0}, {-2, -2, 0}},
                      ChainCase{"MovedTurnedZ270Scaled", {3, 4, 0}, {0, 0, 270}, {1, 3, 1}, {0, 1, 0}, {6, 4, 0}},
                      ChainCase{"TurnedX90", {0, 0, 0}, {90, 0, 0}, {1, 1, 1}, {0, 1, 0}, {0, 0, 1}},
                      ChainCase{"TurnedY90", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 0, 1}, {1, 0, 0}}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

TEST_F(TransformTest, LossyScaleMultipliesUpTheChain) {
  Transform& a = Make("a");
  a.SetLocalScale({2, 3, 1});
  Transform& b = Make("b", &a);
  b.SetLocalScale({0.5f, 2, 1});
  // Each axis on its own: 2 * 0.5 = 1, 3 * 2 = 6 and 1 * 1 = 1.
  EXPECT_TRUE(Near(b.LossyScale(), {1, 6, 1}));
}

TEST_F(TransformTest, SetParentKeepsWorldValuesOrLocalValues) {
  Transform& parent = Make("parent");
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalEulerAngles({0, 0, 90});
  parent.SetLocalScale({2, 2, 2});
  Transform& stays = Make("stays");
  stays.SetLocalPosition({1, 1, 0});
  stays.SetLocalEulerAngles({0, 0, 30});
  stays.SetParent(&parent, true);
  EXPECT_TRUE(Near(stays.Position(), {1, 1, 0}));
  EXPECT_TRUE(Near(stays.EulerAngles(), {0, 0, 30}));
  EXPECT_TRUE(Near(stays.LossyScale(), {1, 1, 1}));
  // To keep 30 degrees in the world under a parent turned by 90, the local angle must be -60,
  // which reads back as 300.
  EXPECT_TRUE(Near(stays.LocalEulerAngles(), {0, 0, 300}));

  Transform& local = Make("local");
  local.SetLocalPosition({1, 1, 0});
  local.SetParent(&parent, false);
  EXPECT_TRUE(Near(local.LocalPosition(), {1, 1, 0}));
  // The local (1, 1, 0) is kept, so the object moves in the world: doubled to (2, 2, 0), turned to
  // (-2, 2, 0), then shifted by 10 to (8, 2, 0).
  EXPECT_TRUE(Near(local.Position(), {8, 2, 0}));

  stays.SetParent(nullptr, true);
  EXPECT_EQ(stays.Parent(), nullptr);
  EXPECT_TRUE(Near(stays.Position(), {1, 1, 0}));
}

TEST_F(TransformTest, EulerAnglesReadBackAsSet) {
  Transform& t = Make("t");
  t.SetLocalEulerAngles({0, 0, 270});
  // Compared with == and not through Near: the angle must come back as the 270 that was set, not
  // as the equivalent -90.
  EXPECT_EQ(t.LocalEulerAngles(), Vector3(0, 0, 270));
  EXPECT_TRUE(Near(t.Rotation().Rotate({1, 0, 0}), {0, -1, 0}));
}

TEST_F(TransformTest, EulerRoundTripsThroughQuaternions) {
  const Vector3 cases[] = {{0, 0, 0}, {0, 0, 45}, {30, 0, 0}, {0, 60, 0}, {10, 20, 30}, {80, 170, 300}, {350, 5, 90}};
  for (const auto& e : cases) {
    const Quaternion q = Quaternion::Euler(e);
    const Quaternion back = Quaternion::Euler(q.EulerAngles());
    // Compares what the rotations do to the three axes, not the angles, because different Euler
    // angles can describe the same rotation.
    for (const Vector3 v : {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)})
      EXPECT_TRUE(Near(q.Rotate(v), back.Rotate(v))) << e.x << " " << e.y << " " << e.z;
  }
}

TEST_F(TransformTest, ChildrenOrderAndSiblingIndex) {
  Transform& p = Make("p");
  Transform& a = Make("a", &p);
  Transform& b = Make("b", &p);
  Transform& c = Make("c", &p);
  EXPECT_EQ(p.ChildCount(), 3);
  EXPECT_EQ(b.SiblingIndex(), 1);
  c.SetAsFirstSibling();
  EXPECT_EQ(p.GetChild(0), &c);
  // The order is now c, a, b; the move to the end below makes it c, b, a.
  EXPECT_EQ(a.SiblingIndex(), 1);
  a.SetSiblingIndex(99);  // clamped to the last place
  EXPECT_EQ(p.GetChild(2), &a);
  a.SetAsLastSibling();  // already last: unchanged
  EXPECT_EQ(a.SiblingIndex(), 2);
  EXPECT_THROW(p.GetChild(3), std::out_of_range);
  EXPECT_THROW(p.GetChild(-1), std::out_of_range);
  p.DetachChildren();
  EXPECT_EQ(p.ChildCount(), 0);
  EXPECT_EQ(a.Parent(), nullptr);
}

TEST_F(TransformTest, FindByNameAndPath) {
  Transform& root = Make("root");
  Transform& panel = Make("Panel", &root);
  Transform& button = Make("Button", &panel);
  EXPECT_EQ(root.Find("Panel"), &panel);
  EXPECT_EQ(root.Find("Panel/Button"), &button);
  EXPECT_EQ(root.Find("Button"), nullptr);  // direct children only
  EXPECT_EQ(root.Find("Panel/Missing"), nullptr);
  // An empty path finds nothing; it does not stand for the transform itself.
  EXPECT_EQ(root.Find(""), nullptr);
}

TEST_F(TransformTest, CyclesAreRefused) {
  Transform& a = Make("a");
  Transform& b = Make("b", &a);
  // b is already a child of a, so this would close a loop. The call changes neither parent and
  // logs an error, as does making a its own parent below.
  a.SetParent(&b);
  EXPECT_EQ(a.Parent(), nullptr);
  a.SetParent(&a);
  EXPECT_EQ(a.Parent(), nullptr);
  EXPECT_EQ(b.Parent(), &a);
  EXPECT_GE(sink_->ErrorCount(), 2);
}

TEST_F(TransformTest, ZeroScaleParentDoesNotPoisonValues) {
  Transform& p = Make("p");
  p.SetLocalScale({0, 0, 0});
  Transform& c = Make("c", &p);
  // Finding the local position means undoing the parent's scale, which has no inverse at 0. The
  // result must still be a finite number.
  c.SetPosition({5, 5, 5});
  const Vector3 local = c.LocalPosition();
  EXPECT_FALSE(std::isnan(local.x) || std::isinf(local.x));
}

TEST_F(TransformTest, DeepChainsTransformBothWays) {
  Transform* t = &Make("n0");
  for (int i = 1; i < 300; ++i) {
    t = &Make("n", t);
    t->SetLocalPosition({1, 0, 0});
  }
  // n0 stays at the origin and each of the 299 transforms below it adds 1 in x.
  EXPECT_TRUE(Near(t->Position(), {299, 0, 0}));
  EXPECT_TRUE(Near(t->InverseTransformPoint({300, 2, 0}), {1, 2, 0}));
  t->SetPosition({0, 5, 0});
  // The parent of the last transform lies at x = 298, so reaching x = 0 takes a local -298.
  EXPECT_TRUE(Near(t->LocalPosition(), {-298, 5, 0}));
}
