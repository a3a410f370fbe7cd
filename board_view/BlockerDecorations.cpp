// Blocker decorations, highlights, gravity indicators, guided markers, dug
// objects and ports of the drawn board, and its small effect players.
#include <algorithm>

#include "board/ICellCtrl.h"
#include "board/ShapeUtils.h"
#include "board/effects/DiggedCtrl.h"
#include "board/effects/PlateCtrl.h"
#include "board_view/DrawnGridView.h"
#include "engine/Log.h"
#include "framework/animation/AnimationManager.h"
#include "framework/utilities/Enum.h"

namespace board_view {

namespace {
framework::Direction NeighborDirection(GridNeighbor::NeighborType neighbor) {
  return static_cast<framework::Direction>(static_cast<int32_t>(neighbor));
}
}  // namespace

// ---- ice

void DrawnGridView::BlockCellIce(ICellCtrl& cellCtrl, const std::string& tag, int id, IceBlockType blockType,
                                 IceState curState, IceState prevState, SoundAction soundAction) {
  ParticleView* effect = nullptr;
  if ((blockType == IceBlockType::SameBlock || blockType == IceBlockType::IncBlock) && iceIncBlockEffectViewPool)
    effect = iceIncBlockEffectViewPool->Pop();
  const auto index = static_cast<std::size_t>(curState);
  SpritePtr sprite = index < blockIceSprites_.size() ? blockIceSprites_[index] : nullptr;
  ICellCtrl* cell = &cellCtrl;
  auto spawn = [this, cell, sprite, tag, id, effect] {
    SpawnTopSprite(*cell, sprite, tag, id, IceBlocksSortingLayerID, 0, framework::Direction::Undefined, effect);
  };
  if (prevState != IceState::Broken && !(curState < prevState)) {
    spawn();
    return;
  }
  After(Durations().FreezeWaveDelay(cellCtrl.Position()), [spawn, soundAction] {
    if (soundAction) soundAction();
    spawn();
  });
}

void DrawnGridView::UnBlockCellIce(ICellCtrl& cellCtrl, const std::string& tag, int id, IceBlockType blockType,
                                   IceState, SoundAction soundAction) {
  if (soundAction) soundAction();
  ParticleView* effect =
      blockType == IceBlockType::DecBlock && iceDecBlockEffectViewPool ? iceDecBlockEffectViewPool->Pop() : nullptr;
  DestroyTopSprite(cellCtrl, tag, id, effect);
}

// ---- pins

void DrawnGridView::PinCell(ICellCtrl& cellCtrl, const std::string& tag, int id, SoundAction soundAction) {
  if (soundAction) soundAction();
  SpawnBottomSprite(cellCtrl, pinnedSpriteBack, tag, id, BackboneLayerID, 1, framework::Direction::Undefined, nullptr);
  SpawnTopSprite(cellCtrl, pinnedSpriteTop, tag, id, ShapeLayerID, 100, framework::Direction::Undefined, nullptr);
}

void DrawnGridView::UnpinCell(ICellCtrl& cellCtrl, const std::string& tag, int id, SoundAction soundAction) {
  if (soundAction) soundAction();
  DestroyBottomSprite(cellCtrl, tag, id, nullptr);
  DestroyTopSprite(cellCtrl, tag, id, nullptr);
}

// ---- monsters

engine::Routine DrawnGridView::BlockCellMonster(ICellCtrl& cellCtrl, std::string tag, int id,
                                                GridNeighbor::NeighborType neighbor, SoundAction soundAction) {
  co_await engine::WaitForSeconds(Durations().ShowMonsterBlock());
  if (soundAction) soundAction();
  SpawnTopSprite(cellCtrl, blockMonsterSprite, tag, id, MonsterBlocksSortingLayerID, 0, NeighborDirection(neighbor),
                 nullptr);
}

engine::Routine DrawnGridView::UnBlockCellMonster(ICellCtrl& cellCtrl, std::string tag, int id,
                                                  SoundAction soundAction) {
  if (soundAction) soundAction();
  DestroyTopSprite(cellCtrl, tag, id, nullptr);
  co_await engine::NextFrame{};
}

// A netted monster shows it: its picture turns into the hat piece through the
// convert animation, whose length the net's own wait is measured by. Other
// pieces under a net (a dynamite) and monsters already wearing it stay as
// they are.
float DrawnGridView::ConvertMonster(ICellCtrl& cellCtrl, ShapeType shapeTypeTo, SoundAction convertSoundAction) {
  IDrawnCellView* cellView = ViewOf(cellCtrl);
  const IShapeView* shown = cellView ? AsShapeView(cellView->ShapeSpriteView()) : nullptr;
  if (!shown || shown->Type() != ShapeType::Monster) return 0;
  return ConvertShapeTo(cellCtrl, shapeTypeTo, std::move(convertSoundAction), {});
}

// ---- covers and booster blockers

void DrawnGridView::CoverCell(ICellCtrl& cellCtrl, CellEffectType type, const std::string& tag, int id) {
  auto& cellView = CellView(cellCtrl);
  const std::optional<std::string>* path = type == CellEffectType::Cloud   ? &cloudBackbonePrefab
                                           : type == CellEffectType::Plate ? &plateBackbonePrefab
                                                                           : nullptr;
  if (!path) {
    engine::Log::Get("board_view")->error("Unhandled Cover type '{}'!", framework::EnumToString(type));
    return;
  }
  if (!*path) {
    engine::Log::Get("board_view")->error("Covers of kind {} were not loaded.", framework::EnumToString(type));
    return;
  }
  engine::GameObject* go = Instantiate(**path, cellView.BottomContainer());
  auto* cover = go ? go->GetComponent<CoverView>() : nullptr;
  if (!cover) return;
  cellView.RegisterBottomSpriteView(*cover, tag, id, BackboneLayerID, 0);
  AttachCellSpriteView(cellView, cellView.BottomContainer(), *cover, cover->Sprite(), framework::Direction::Undefined,
                       nullptr);
  // A cover spans its whole cell step, so covered neighbours meet.
  cover->SetLocalScale(layout_.localCellOffset.x / ShapeScale.x, layout_.localCellOffset.y / ShapeScale.y, 1);
}

void DrawnGridView::UpdateCover(ICellCtrl& cellCtrl, CellEffectType, const std::string& tag, int id,
                                const CoverBorderState& plateState) {
  auto& cellView = CellView(cellCtrl);
  if (!cellView.ContainsBottomSpriteView(tag, id)) return;
  if (auto* cover = dynamic_cast<CoverView*>(cellView.GetBottomSpriteView(tag, id))) cover->UpdateState(plateState);
}

void DrawnGridView::UncoverCell(ICellCtrl& cellCtrl, const std::string& tag, int id, SoundAction soundAction) {
  if (soundAction) soundAction();
  DestroyBottomSprite(cellCtrl, tag, id, nullptr);
}

void DrawnGridView::BoosterBlockCell(ICellCtrl& cellCtrl, const std::string& tag, int id, SoundAction soundAction) {
  if (soundAction) soundAction();
  SpawnTopSprite(cellCtrl, nullptr, tag, id, OverIceBlocksSortingLayerID, 0, framework::Direction::Undefined, nullptr);
}

// ---- top and bottom sprites

void DrawnGridView::SpawnTopSprite(ICellCtrl& cellCtrl, SpritePtr sprite, const std::string& tag, int id,
                                   int sortingLayerID, int sortingOrder, framework::Direction direction,
                                   ParticleView* effect) {
  SpawnCellSprite(true, cellCtrl, std::move(sprite), tag, id, sortingLayerID, sortingOrder, direction, effect);
}

void DrawnGridView::SpawnBottomSprite(ICellCtrl& cellCtrl, SpritePtr sprite, const std::string& tag, int id,
                                      int sortingLayerID, int sortingOrder, framework::Direction direction,
                                      ParticleView* effect) {
  SpawnCellSprite(false, cellCtrl, std::move(sprite), tag, id, sortingLayerID, sortingOrder, direction, effect);
}

void DrawnGridView::SpawnCellSprite(bool top, ICellCtrl& cellCtrl, SpritePtr sprite, const std::string& tag, int id,
                                    int sortingLayerID, int sortingOrder, framework::Direction direction,
                                    ParticleView* effect) {
  auto& cellView = CellView(cellCtrl);
  if (!spriteViewPool) throw std::logic_error("The blocker sprites were not loaded.");
  // A second sprite under the same key would be lost and never freed.
  if (top ? cellView.ContainsTopSpriteView(tag, id) : cellView.ContainsBottomSpriteView(tag, id))
    (top ? cellView.DetachTopSpriteView(tag, id) : cellView.DetachBottomSpriteView(tag, id))->Free();
  auto* view = spriteViewPool->Pop();
  if (top) cellView.RegisterTopSpriteView(*view, tag, id, sortingLayerID, sortingOrder);
  else cellView.RegisterBottomSpriteView(*view, tag, id, sortingLayerID, sortingOrder);
  AttachCellSpriteView(cellView, top ? cellView.TopContainer() : cellView.BottomContainer(), *view, std::move(sprite),
                       direction, effect);
}

void DrawnGridView::DestroyTopSprite(ICellCtrl& cellCtrl, const std::string& tag, int id, ParticleView* effect) {
  auto& cellView = CellView(cellCtrl);
  if (cellView.ContainsTopSpriteView(tag, id)) cellView.DetachTopSpriteView(tag, id)->Free();
  TryPlayEffectSimultaneous(cellView, effect);
}

void DrawnGridView::DestroyBottomSprite(ICellCtrl& cellCtrl, const std::string& tag, int id, ParticleView* effect) {
  auto& cellView = CellView(cellCtrl);
  if (cellView.ContainsBottomSpriteView(tag, id)) cellView.DetachBottomSpriteView(tag, id)->Free();
  TryPlayEffectSimultaneous(cellView, effect);
}

// ---- taps

void DrawnGridView::TapBlockMonsterCell(ICellCtrl& cellCtrl, const std::string& tag, int id,
                                        SoundAction soundAction) {
  if (soundAction) soundAction();
  auto& cellView = CellView(cellCtrl);
  if (cellView.ContainsTopSpriteView(tag, id)) PlayClip(*cellView.GetTopSpriteView(tag, id), blockerTapClip, 1);
}

void DrawnGridView::TapBlockPinnedCell(ICellCtrl& cellCtrl, const std::string& tag, int id, SoundAction soundAction) {
  if (soundAction) soundAction();
  auto& cellView = CellView(cellCtrl);
  if (auto* piece = cellView.ShapeSpriteView()) PlayClip(*piece, blockerTapClip, 1);
  if (cellView.ContainsTopSpriteView(tag, id)) PlayClip(*cellView.GetTopSpriteView(tag, id), blockerTapClip, 1);
  if (cellView.ContainsBottomSpriteView(tag, id)) PlayClip(*cellView.GetBottomSpriteView(tag, id), blockerTapClip, 1);
}

void DrawnGridView::TapMonsterCell(ICellCtrl& cellCtrl) {
  if (auto* piece = CellView(cellCtrl).ShapeSpriteView()) {
    if (auto* monster = dynamic_cast<IMonsterView*>(piece)) monster->OnTap();
    PlayClip(*piece, monsterTapClip, 1);
  }
  cellCtrl.ShapeEffectStack().OnTap();
}

// ---- highlights and hits

void DrawnGridView::HighlightCell(ICellCtrl& cellCtrl) {
  if (!highlightViewPool) return;
  HighlightCell(cellCtrl, *highlightViewPool->Pop(), shapeHighlightClip);
}

void DrawnGridView::HighlightCell(ICellCtrl& cellCtrl, framework::IPooledView& pooledView, ClipPtr clip) {
  auto& cellView = CellView(cellCtrl);
  if (cellView.ContainsHighlightView()) UnhighlightCell(cellCtrl);
  cellView.SetHighlightView(&pooledView);
  cellView.AttachHighlightContainerView(pooledView);
  pooledView.ZeroLocalPosition(true);
  if (clip) PlayClip(pooledView, clip, 1);
}

void DrawnGridView::HighlightCell(ICellCtrl& cellCtrl, ParticleView& pooledParticleView) {
  HighlightCell(cellCtrl, pooledParticleView, nullptr);
  pooledParticleView.Play();
}

void DrawnGridView::BoostGetResourcesTapHighlightCell(ICellCtrl& cellCtrl) {
  if (boostGetResourcesTapHighlightViewPool) HighlightCell(cellCtrl, *boostGetResourcesTapHighlightViewPool->Pop());
}

void DrawnGridView::BoostGetResourcesUseHighlightCell(ICellCtrl& cellCtrl) {
  if (boostGetResourcesUseHighlightViewPool) HighlightCell(cellCtrl, *boostGetResourcesUseHighlightViewPool->Pop());
}

// A cell without a highlight has nothing to take off; the touch and its
// reset may both ask.
void DrawnGridView::UnhighlightCell(ICellCtrl& cellCtrl) {
  if (auto* view = CellView(cellCtrl).DetachHighlightView()) view->Free();
}

void DrawnGridView::HitCell(ICellCtrl& cellCtrl) {
  if (auto* piece = CellView(cellCtrl).ShapeSpriteView()) PlayClip(*piece, shapeHitClip, 1);
}

void DrawnGridView::UnhitCell(ICellCtrl& cellCtrl) {
  auto* piece = CellView(cellCtrl).ShapeSpriteView();
  if (piece && piece->AnimatorCtrl()) piece->StopAnimator(true);
}

void DrawnGridView::HighlightHitCell(ICellCtrl& cellCtrl) {
  HighlightCell(cellCtrl);
  HitCell(cellCtrl);
}

void DrawnGridView::UnhighlightHitCell(ICellCtrl& cellCtrl) {
  UnhighlightCell(cellCtrl);
  UnhitCell(cellCtrl);
}

// ---- gravity indicator

void DrawnGridView::InitGravityDefaultEffect(GravityDirect direct) {
  const engine::Vector2 c = layout_.localCenterPosition;
  const char* name = nullptr;
  engine::Vector3 at{};
  switch (direct) {
    case GravityDirect::Top: name = "GravityDefaultTop", at = {c.x, -c.y, 0}; break;
    case GravityDirect::Left: name = "GravityDefaultLeft", at = {3 * c.x, c.y, 0}; break;
    case GravityDirect::Right: name = "GravityDefaultRight", at = {-c.x, c.y, 0}; break;
    case GravityDirect::Bottom: name = "GravityDefaultBottom", at = {c.x, 3 * c.y, 0}; break;
    default: return;
  }
  engine::GameObject* go = Instantiate(EffectPath(name), nullptr);
  auto* effect = go ? go->GetComponent<framework::ParticleSystemView>() : nullptr;
  if (!effect) return;
  effect->SetParent(&GetTransform(), true);
  effect->SetLocalPosition(at);
  effect->Hide();
  gravityDirectToDefaultEffectView_[direct] = effect;
}

framework::ParticleSystemView* DrawnGridView::GetGravityDefaultEffect(GravityDirect direct) {
  auto it = gravityDirectToDefaultEffectView_.find(direct);
  if (it == gravityDirectToDefaultEffectView_.end() || !it->second) {
    InitGravityDefaultEffect(direct);
    it = gravityDirectToDefaultEffectView_.find(direct);
  }
  return it == gravityDirectToDefaultEffectView_.end() ? nullptr : it->second.Get();
}

float DrawnGridView::ShowGravityDefault(GravityDirect direct, SoundAction soundAction) {
  framework::ParticleSystemView* effect = GetGravityDefaultEffect(direct);
  if (!effect) return 0;
  effect->Show();
  if (soundAction) soundAction();
  effect->Play();
  const float d = Durations().GravityEffect();
  AfterOn(d, effect, [effect] { effect->Hide(); });
  return d;
}

// ---- guided targets

float DrawnGridView::GuidedTargetAngle(GravityDirect gravity) {
  switch (gravity) {
    case GravityDirect::Top: return 180;
    case GravityDirect::Left: return 270;
    case GravityDirect::Right: return 90;
    default: return 0;
  }
}

void DrawnGridView::InitGuidedTargetPlace(const std::vector<ICellCtrl*>& targetCellCtrls, GravityDirect gravity) {
  if (guidedPlacePrefab) {
    for (ICellCtrl* cell : targetCellCtrls) {
      auto& cellView = CellView(*cell);
      engine::GameObject* go = Instantiate(*guidedPlacePrefab, cellView.TileContainer());
      if (!go) continue;
      go->GetTransform().SetLocalEulerAngles({0, 0, GuidedTargetAngle(gravity)});
    }
  }
  isGuidedTargetsInited_ = true;
}

// ---- dug objects

void DrawnGridView::SpawnDigged(DiggedCtrl& diggedCtrl) {
  if (!diggedViewPrefab) LoadDigged();
  engine::GameObject* go = Instantiate(*diggedViewPrefab, nullptr);
  auto* view = go ? go->GetComponent<DiggedView>() : nullptr;
  if (!view) return;
  const engine::Vector3 a = CellView(*diggedCtrl.FirstCellCtrl).AsView().Position();
  const engine::Vector3 b = CellView(*diggedCtrl.LastCellCtrl).AsView().Position();
  const GridPosition first = diggedCtrl.FirstCellCtrl->Position(), last = diggedCtrl.LastCellCtrl->Position();
  const auto rows = static_cast<float>(last.Row - first.Row + 1);
  const auto columns = static_cast<float>(last.Column - first.Column + 1);
  view->Init(diggedCtrl.Type, (a + b) * 0.5f, {columns * layout_.CellOffset.x, rows * layout_.CellOffset.y});
  view->SetParent(&GetTransform(), true);
  diggedCtrl.View = view;
  diggedViews_.emplace_back(view);
}

void DrawnGridView::DestroyDigged(DiggedCtrl& diggedCtrl) {
  for (auto it = diggedViews_.begin(); it != diggedViews_.end(); ++it) {
    DiggedView* view = it->Get();
    if (view != diggedCtrl.View) continue;
    if (view) engine::Destroy(&view->GetGameObject());
    diggedViews_.erase(it);
    break;
  }
  diggedCtrl.View = nullptr;
}

// ---- ports

void DrawnGridView::ShowPorts(bool king) {
  if (boostsUI) boostsUI->SetSortingLayerID(0);
  if (PortsView) PortsView->Show(!king);
}

void DrawnGridView::HidePorts() {
  if (boostsUI) boostsUI->ResetSortingLayerID();
  if (PortsView) PortsView->Hide();
}

// ---- effects

void DrawnGridView::PlayAdditionalEffectSimultaneous(IDrawnCellView& cellView, ParticleView& effect) {
  cellView.RegisterEffectView(effect);
  cellView.AttachView(cellView.AdditionContainer(), effect);
  effect.ZeroLocalPosition(true);
  PlayAndFreeInCell(cellView, effect);
}

// Plays the registered effect and, when it has run, takes it out of the cell and frees it.
void DrawnGridView::PlayAndFreeInCell(IDrawnCellView& cellView, ParticleView& effect) {
  effect.Play();
  IDrawnCellView* cell = &cellView;
  const std::string tag = effect.Tag();
  ParticleView* e = &effect;
  AfterOn(effect.Duration(), &effect, [cell, tag, e] {
    cell->DetachEffectView(tag);
    e->Free();
  });
}

void DrawnGridView::TryPlayEffectSimultaneous(IDrawnCellView& cellView, ParticleView* effect) {
  if (effect) PlayAdditionalEffectSimultaneous(cellView, *effect);
}

void DrawnGridView::PlayShapeEffectSimultaneous(IDrawnCellView& cellView, ParticleView& effect,
                                                bool useEffectContainer, bool forceEffectPositionToShape) {
  cellView.RegisterEffectView(effect);
  cellView.AttachView(useEffectContainer ? cellView.EffectContainer() : cellView.AdditionContainer(), effect);
  if (forceEffectPositionToShape)
    if (auto* piece = cellView.ShapeSpriteView()) effect.SetPosition(piece->Position());
  PlayAndFreeInCell(cellView, effect);
}

void DrawnGridView::PlayShapeEffectSimultaneous(IDrawnCellView& cellView, ParticleView& effect, float delay,
                                                bool useEffectContainer, bool forceEffectPositionToShape) {
  IDrawnCellView* cell = &cellView;
  ParticleView* e = &effect;
  After(delay, [this, cell, e, useEffectContainer, forceEffectPositionToShape] {
    PlayShapeEffectSimultaneous(*cell, *e, useEffectContainer, forceEffectPositionToShape);
  });
}

float DrawnGridView::PlayEffectInSpecialEffectsContainer(ParticleView& effect, engine::Vector3 position, float delay) {
  effect.SetPosition(position);
  engine::Transform* container = SpecialEffectsContainer ? SpecialEffectsContainer.Get() : &GetTransform();
  return delay > 0 ? PlayEffectInContainerWithDelay(container, effect, delay, true)
                   : PlayEffectInContainer(container, effect, true);
}

float DrawnGridView::PlayEffectInContainer(engine::Transform* container, ParticleView& effect,
                                           bool worldPositionStays) {
  const engine::Vector3 scale = effect.LocalScale();
  effect.SetParent(container, worldPositionStays);
  effect.SetLocalScale(scale);
  effect.Play();
  const float d = effect.Duration();
  ParticleView* e = &effect;
  AfterOn(d, &effect, [e] {
    e->SetParent(nullptr, true);
    e->Free();
  });
  return d;
}

float DrawnGridView::PlayEffectInContainerWithDelay(engine::Transform* container, ParticleView& effect, float delay,
                                                    bool worldPositionStays) {
  ParticleView* e = &effect;
  AfterOn(delay, &effect, [this, container, e, worldPositionStays] { PlayEffectInContainer(container, *e, worldPositionStays); });
  return effect.Duration() + delay;
}

void DrawnGridView::PlaySpawnEffect(IDrawnCellView& cellView, ShapeType type) {
  if (!ShapeUtils::IsSuper(type) || ShapeUtils::IsWedding(type) || !spawnEffecViewPool) return;
  PlayShapeEffectSimultaneous(cellView, *spawnEffecViewPool->Pop(), false, true);
}

}  // namespace board_view
