#pragma once
// The pictures of the pieces on the board. Plain pieces are composite
// sprite views from one pool; the specials, their pairings and the monster
// have named parts that their animations move one by one. Pooled views go
// back to their pool when freed (parts reset to the template's values);
// single-use views (pairings, snowmen) are destroyed when freed.

#include <functional>
#include <map>
#include <vector>

#include "board/GridNeighbor.h"
#include "board/ShapeType.h"
#include "board/ICellView.h"
#include "engine/motion/Tween.h"
#include "framework/players/AnimationPlayers.h"
#include "framework/views/PooledViews.h"

namespace framework {
class SoundManager;
}

// Where a rocket's blow-up plays: the board's special-effects container
// (the drawn board view implements it). Answers the effect's duration plus
// the delay.
class ISpecialEffectsPlayer {
 public:
  virtual ~ISpecialEffectsPlayer() = default;
  virtual float PlayEffectInSpecialEffectsContainer(framework::IPooledParticleSystemView& effect,
                                                    engine::Vector3 position, float delay) = 0;
  // Where a flight from `from` towards `to` ends so that it stays inside the
  // board's frame.
  virtual engine::Vector3 KeepInsideFrame(engine::Vector3 from, engine::Vector3 to) const = 0;
};

// A view class that is also a piece picture of the model: the board view
// tells it which piece it shows when it hands it out.
template <typename Base>
class ShapeViewOf : public Base, public virtual IShapeView {
 public:
  ShapeType Type() const override { return type_; }
  void SetType(ShapeType type) { type_ = type; }

 private:
  ShapeType type_ = ShapeType::Undefined;
};

// What every pooled and every single-use piece picture is: the board's pools
// and its single-use templates hand these out.
using PooledShapeViewBase = ShapeViewOf<framework::PooledCompositeSpriteView>;
using SingleShapeViewBase = ShapeViewOf<framework::SinglePooledCompositeSpriteView>;

// A template drawn for several kinds (the scotch with scotch, the rails with
// rails) lays some of its parts out by the kind it shows: two of one
// direction lie side by side, one of each crosses. The board applies it when
// it hands the picture out.
class KindLayout final : public engine::Behaviour {
 public:
  struct Placement {
    framework::SpriteView* part = nullptr;
    engine::Vector2 offset{};
    float degrees = 0;
    float scale = 1;
  };
  std::map<ShapeType, std::vector<Placement>> Layouts;  // designer-set

  // Places the parts for `type` (as the place they go back to); a kind
  // without a layout keeps the template's.
  void Apply(ShapeType type) const;
};

// The plain pictures: pooled (plain pieces, rails, the pairings drawn as one
// picture) and single-use (snowmen, rails with rails, propeller with propeller).
class ShapeView final : public ShapeViewOf<framework::PooledCompositeSpriteView> {};
class SingleShapeView final : public ShapeViewOf<framework::SinglePooledCompositeSpriteView> {};

// One rocket of a firework picture. It flies along its own up axis.
class FireworkRocketView final : public framework::SpriteView {
 public:
  bool IsRotateTowardsMovement = false;
  engine::Transform* tailEffectContainer = nullptr;  // designer-set
  float flyingDistanceFactor = 1.0f;                 // designer-set: world units for a multiplier of 1

  void Init(ISpecialEffectsPlayer* gridView, float flyingDistanceMultiplier);
  void InitEffects(framework::IPooledParticleSystemView* tailEffect,
                   framework::IPooledParticleSystemView* rocketBlowUpEffect);
  // Not started: the caller plays it (Play) or puts it in a sequence.
  engine::Tween GetFlyingAnimation(float flyDuration);

  void SetSortingLayerID(int value) override;
  void SetSortingOrder(int value) override;
  // A rocket back in its pool stops turning and forgets its effects.
  void ResetInternals() override;

  void Start() override;
  void LateUpdate() override;

  framework::IPooledParticleSystemView* TailEffect() const { return tailEffect_; }
  float FlyingDistanceMultiplier() const { return flyingDistanceMultiplier_; }

 private:
  void RotateTowardsMovment();

  framework::IPooledParticleSystemView* tailEffect_ = nullptr;
  framework::IPooledParticleSystemView* rocketBlowUpEffect_ = nullptr;
  engine::Ref<engine::Behaviour> tailLife_;
  ISpecialEffectsPlayer* gridView_ = nullptr;
  float flyingDistanceMultiplier_ = 1.0f;
  engine::Vector3 prevPosition_{};
};

// A box with rockets: the composite's parts are the boxes (and the disc
// under them, when there is one), then the rockets, so alpha, colour and the
// pool's reset reach every one of them.
template <typename Base>
class FireworkBoxView : public ShapeViewOf<Base> {
 public:
  framework::SpriteView *Box1 = nullptr, *Box2 = nullptr;
  framework::SpriteView* Disc = nullptr;  // designer-set, may be none

  const std::vector<FireworkRocketView*>& RocketsList() const { return rocketsList_; }
  const std::vector<framework::SpriteView*>& BoxSpritesList() const { return boxSpritesList_; }

 protected:
  void ListParts(std::initializer_list<FireworkRocketView*> rockets) {
    rocketsList_ = rockets;
    boxSpritesList_ = {Box1, Box2};
    if (Disc) boxSpritesList_.insert(boxSpritesList_.begin(), Disc);
    this->SpriteViews = boxSpritesList_;
    this->SpriteViews.insert(this->SpriteViews.end(), rocketsList_.begin(), rocketsList_.end());
  }

 private:
  std::vector<FireworkRocketView*> rocketsList_;
  std::vector<framework::SpriteView*> boxSpritesList_;
};

class FireworkView final : public FireworkBoxView<framework::PooledCompositeSpriteView> {
 public:
  FireworkRocketView *Rocket1 = nullptr, *Rocket2 = nullptr, *Rocket3 = nullptr, *Rocket4 = nullptr,
                     *Rocket5 = nullptr, *Rocket6 = nullptr;
  void Awake() override;
};

class FireworkFireworkView final : public FireworkBoxView<framework::SinglePooledCompositeSpriteView> {
 public:
  FireworkRocketView *Rocket1 = nullptr, *Rocket2 = nullptr, *Rocket3 = nullptr, *Rocket4 = nullptr,
                     *Rocket5 = nullptr, *Rocket6 = nullptr, *Rocket7 = nullptr, *Rocket8 = nullptr,
                     *Rocket9 = nullptr;
  void Awake() override;
};

class PropellerView final : public ShapeViewOf<framework::PooledCompositeSpriteView> {
 public:
  engine::Transform *PropellerFullEffectContainer = nullptr, *TornadoContainer = nullptr;
  engine::Transform *GatherEffectDownContainer = nullptr, *GatherEffectLeftContainer = nullptr,
                    *GatherEffectRightContainer = nullptr, *GatherEffectUpContainer = nullptr;

  const std::map<GridNeighbor::NeighborType, engine::Transform*>& GatherEffectContainers() const {
    return gatherEffectContainers_;
  }
  void Awake() override;

 private:
  std::map<GridNeighbor::NeighborType, engine::Transform*> gatherEffectContainers_;
};

class PropellerFireworkView final : public ShapeViewOf<framework::SinglePooledCompositeSpriteView> {
 public:
  // Each rocket sprite also carries a FireworkRocketView.
  framework::SpriteView *Firework1 = nullptr, *Firework2 = nullptr, *Firework3 = nullptr;
  engine::Transform *TailContainer1 = nullptr, *TailContainer2 = nullptr, *TailContainer3 = nullptr;

  const std::vector<engine::Transform*>& TailContainers() const { return tailContainers_; }
  const std::vector<framework::SpriteView*>& Fireworks() const { return fireworks_; }
  void Awake() override;

 private:
  std::vector<engine::Transform*> tailContainers_;
  std::vector<framework::SpriteView*> fireworks_;
};

class PropellerPropellerView final : public ShapeViewOf<framework::PooledCompositeSpriteView> {};

class ScotchView final : public ShapeViewOf<framework::PooledCompositeSpriteView> {
 public:
  framework::SpriteView *Tape = nullptr, *Roll = nullptr, *Tail = nullptr;
};

class ScotchFireworkView final : public ShapeViewOf<framework::SinglePooledCompositeSpriteView> {
 public:
  ScotchView* Scotch = nullptr;
  framework::SpriteView *RollPart1 = nullptr, *RollPart2 = nullptr;
  std::vector<FireworkRocketView*> Rockets;
};

class ScotchHScotchVView final : public ShapeViewOf<framework::SinglePooledCompositeSpriteView> {
 public:
  ScotchView *scotchH = nullptr, *scotchV = nullptr;
};

class ScotchRailsView final : public ShapeViewOf<framework::SinglePooledCompositeSpriteView> {
 public:
  ScotchView *scotch1 = nullptr, *scotch2 = nullptr;
};

class RailsFireworkView final : public ShapeViewOf<framework::SinglePooledCompositeSpriteView> {
 public:
  std::vector<FireworkRocketView*> rockets;
};

class RailsPropellerView final : public ShapeViewOf<framework::SinglePooledCompositeSpriteView> {
 public:
  framework::SpriteView* propeller = nullptr;
  framework::PooledCompositeSpriteView* railsCompositeSprite = nullptr;
};

class IMonsterView {
 public:
  virtual ~IMonsterView() = default;
  virtual void OnTap() = 0;
};

// A monster-like piece that calls when tapped; before Init it has no sound
// to play and stays silent.
class MonsterSoundView : public ShapeViewOf<framework::PooledCompositeSpriteView>, public IMonsterView {
 public:
  void Init(framework::SoundManager& soundMng);
  using PooledCompositeSpriteView::Init;
  void OnTap() override;

 protected:
  std::function<void()> soundAction_;
};

class MonsterView final : public MonsterSoundView {
 public:
  static constexpr float PlaySoundChance = 0.1f;
  framework::RandomAnimationPlayer* RandomAnimationPlayer = nullptr;

  void Init(framework::SoundManager& soundMng);
  using PooledCompositeSpriteView::Init;
  void Take() override;
  void Free() override;
};

// Not made by the board view; kept for the monster kinds that wear them.
class MonsterHatView final : public MonsterSoundView {};
class MonsterBombView final : public MonsterSoundView {};
