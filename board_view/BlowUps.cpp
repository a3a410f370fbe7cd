// The drawn board's blow-ups: how removed pieces vanish, the burst colours
// by piece kind, and the effects made for one use.

#include "board/ICellCtrl.h"
#include "board_view/BoardClipLengths.h"
#include "board_view/DrawnGridView.h"
#include "board_view/ActivationTweens.h"
#include "engine/GameObject.h"
#include "framework/animation/AnimationManager.h"

namespace board_view {

namespace {
engine::Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }
const engine::Color kWhite = Rgb(255, 255, 255);

engine::Gradient TwoColors(engine::Color a, engine::Color b, const std::vector<engine::GradientAlphaKey>& alphas) {
  return engine::Gradient({{0.0f, a}, {1.0f, b}}, alphas);
}

std::shared_ptr<framework::ParticleSystemColorData> ColorSet(engine::Color start, engine::Gradient main,
                                                             engine::Gradient inner0, engine::Gradient inner1) {
  auto data = std::make_shared<framework::ParticleSystemColorData>();
  data->IdxToStartColor.emplace();
  (*data->IdxToStartColor)[framework::ParticleSystemView::MainParticleSystemIdx] = start;
  data->IdxToColorOverLifetime.emplace();
  (*data->IdxToColorOverLifetime)[framework::ParticleSystemView::MainParticleSystemIdx] = std::move(main);
  (*data->IdxToColorOverLifetime)[0] = std::move(inner0);
  (*data->IdxToColorOverLifetime)[1] = std::move(inner1);
  return data;
}
}  // namespace

const std::vector<engine::GradientColorKey> DrawnGridView::ShapeBlowUpColorDataDefaultMainColorKeys = {
    {0.0f, kWhite}, {1.0f, kWhite}};
const std::vector<engine::GradientAlphaKey> DrawnGridView::ShapeBlowUpColorDataDefaultMainAlphaKeys = {
    {0.0f, 0.0f}, {0.112f, 1.0f}, {1.0f, 0.0f}};
const std::vector<engine::GradientAlphaKey> DrawnGridView::ShapeBlowUpColorDataDefaultInnerAlphaKeys = {
    {0.0f, 0.0f}, {0.256f, 1.0f}, {0.765f, 0.0f}};

void DrawnGridView::InitShapeBlowUpColorData() {
  const auto& mainColors = ShapeBlowUpColorDataDefaultMainColorKeys;
  const auto& mainAlphas = ShapeBlowUpColorDataDefaultMainAlphaKeys;
  const auto& innerAlphas = ShapeBlowUpColorDataDefaultInnerAlphaKeys;
  shapeBlowUpColorDataWhite = ColorSet(Rgb(255, 192, 178), engine::Gradient(mainColors, mainAlphas),
                                       TwoColors(kWhite, Rgb(255, 174, 0), innerAlphas),
                                       TwoColors(kWhite, Rgb(255, 153, 0), innerAlphas));
  shapeBlowUpColorDataYellow = ColorSet(Rgb(255, 255, 0), TwoColors(kWhite, Rgb(255, 51, 51), mainAlphas),
                                        TwoColors(Rgb(236, 255, 62), Rgb(255, 174, 0), innerAlphas),
                                        TwoColors(Rgb(241, 255, 0), Rgb(255, 153, 0), innerAlphas));
  shapeBlowUpColorDataBlue = ColorSet(
      Rgb(86, 206, 255), engine::Gradient(mainColors, mainAlphas),
      engine::Gradient({{0.121f, kWhite}, {0.618f, Rgb(0, 192, 255)}, {0.888f, Rgb(0, 55, 255)}},
                       {{0.0f, 1.0f}, {0.629f, 1.0f}, {0.906f, 0.0f}}),
      TwoColors(kWhite, Rgb(0, 223, 255), innerAlphas));
  shapeBlowUpColorDataGreen = ColorSet(Rgb(66, 255, 0), engine::Gradient(mainColors, mainAlphas),
                                       TwoColors(Rgb(236, 255, 62), Rgb(93, 255, 0), innerAlphas),
                                       TwoColors(Rgb(157, 255, 0), Rgb(0, 223, 255), innerAlphas));
  shapeBlowUpColorDataDefault = shapeBlowUpColorDataWhite;
  shapeTypeToBlowUpColorData = {{ShapeType::Bamboo, shapeBlowUpColorDataWhite},
                                {ShapeType::Brick, shapeBlowUpColorDataYellow},
                                {ShapeType::Dirt, shapeBlowUpColorDataGreen},
                                {ShapeType::Lego, shapeBlowUpColorDataBlue},
                                {ShapeType::Sand, shapeBlowUpColorDataYellow},
                                {ShapeType::Stone, shapeBlowUpColorDataWhite},
                                {ShapeType::Timber, shapeBlowUpColorDataGreen},
                                {ShapeType::Water, shapeBlowUpColorDataBlue}};
}

const framework::ParticleSystemColorData& DrawnGridView::BlowUpColorData(ShapeType type) const {
  static const framework::ParticleSystemColorData kNone{};
  auto it = shapeTypeToBlowUpColorData.find(type);
  if (it != shapeTypeToBlowUpColorData.end() && it->second) return *it->second;
  return shapeBlowUpColorDataDefault ? *shapeBlowUpColorDataDefault : kNone;
}

// ---- effects made for one use

namespace {
ParticleView* SingleEffect(engine::GameObject* go) {
  return go ? go->GetComponent<framework::SinglePooledParticleSystemView>() : nullptr;
}
}  // namespace

ParticleView* DrawnGridView::GetPropellerFireworkExplosionEffect() {
  return SingleEffect(Instantiate(EffectPath("PropellerFireworkExplosion"), &GetTransform()));
}
ParticleView* DrawnGridView::GetPropellerPropellerWeddingStartEffect() {
  return SingleEffect(Instantiate(EffectPath("PropellerPropellerWeddingStart"), &GetTransform()));
}
ParticleView* DrawnGridView::GetPropellerPropellerWeddingEndEffect() {
  return SingleEffect(Instantiate(EffectPath("PropellerPropellerWeddingEnd"), &GetTransform()));
}
ParticleView* DrawnGridView::GetScotchRailsTailBracketWeddingEffect() {
  return SingleEffect(Instantiate(EffectPath("ScotchRailsTailBracketWedding"), &GetTransform()));
}
ParticleView* DrawnGridView::GetWindCollectEffect() {
  return SingleEffect(Instantiate(EffectPath("WindCollect"), &GetTransform()));
}

// ---- blow-ups of removed pieces

// The cell may show another piece by then, even the same pooled picture
// freed early and taken again: only the one that blew up leaves.
void DrawnGridView::FreeShapeAfter(float delay, IDrawnCellView& cellView, SortingSpriteView* shown) {
  if (!shown) return;
  const std::uint64_t serial = ++leavingSerial_;
  leavingShapes_[shown] = serial;
  IDrawnCellView* cell = &cellView;
  After(delay, [this, cell, shown, serial] {
    auto it = leavingShapes_.find(shown);
    if (it == leavingShapes_.end() || it->second != serial) return;
    leavingShapes_.erase(it);
    if (cell->ShapeSpriteView() == shown) FreeView(cell->DetachShapeView());
  });
}

float DrawnGridView::BlowUpShapeSimultaneous(ICellCtrl& cellCtrl, SoundAction soundAction) {
  const float duration = ShapeBlowUpDuration();
  const float effectDelay = AnimationMng().BlowUpEffectDelay();
  IDrawnCellView& cellView = CellView(cellCtrl);
  SortingSpriteView* shown = cellView.ShapeSpriteView();
  if (shown && shapeBlowUpClip) shown->PlayAnimationByDurationInCoroutine(shapeBlowUpClip, duration);
  // The burst and its sound come when the piece has swollen, at its place.
  if (shown && shapeBlowUpEffectViewPool) {
    ParticleView* effect = shapeBlowUpEffectViewPool->Pop();
    effect->SetColorData(BlowUpColorData(cellCtrl.ShapeType()));
    PlayShapeEffectSimultaneous(cellView, *effect, effectDelay, false, true);
  }
  if (soundAction) After(effectDelay, std::move(soundAction));
  FreeShapeAfter(duration, cellView, shown);
  return duration;
}

float DrawnGridView::BlowUpShapeWithEffect(ICellCtrl& cellCtrl, SoundAction soundAction, ParticleView* effect,
                                           float duration) {
  if (soundAction) soundAction();
  IDrawnCellView& cellView = CellView(cellCtrl);
  SortingSpriteView* shown = cellView.ShapeSpriteView();
  if (shown) FadeViewAlpha(*shown, 0.0f, 0.2f);
  if (effect) {
    if (shown) PlayShapeEffectSimultaneous(cellView, *effect, true, true);
    else effect->Free();
  }
  FreeShapeAfter(duration, cellView, shown);
  return duration;
}

float DrawnGridView::BlowUpShapeByScotchSimultaneous(ICellCtrl& cellCtrl, SoundAction soundAction) {
  ParticleView* effect = scotchBlowUpChildEffectViewPool ? scotchBlowUpChildEffectViewPool->Pop() : nullptr;
  return BlowUpShapeWithEffect(cellCtrl, std::move(soundAction), effect, ShapeByScotchDuration);
}

float DrawnGridView::BlowUpShapeByPropellerFireworkSimultaneous(ICellCtrl& cellCtrl, SoundAction soundAction) {
  return BlowUpShapeWithEffect(cellCtrl, std::move(soundAction), GetWindCollectEffect(),
                               ShapeByPropellerFireworkDuration);
}

float DrawnGridView::BlowUpShapeByRailsSimultaneous(ICellCtrl& cellCtrl, SoundAction soundAction) {
  return BlowUpShapeWithEffect(cellCtrl, std::move(soundAction), nullptr, ShapeByRailsDuration);
}

float DrawnGridView::BlowUpMonsterSimultaneous(ICellCtrl& cellCtrl, SoundAction soundAction) {
  const float duration = MonsterBlowUpDuration();
  if (soundAction) soundAction();
  IDrawnCellView& cellView = CellView(cellCtrl);
  SortingSpriteView* shown = cellView.ShapeSpriteView();
  if (shown && monsterBlowUpClip) shown->PlayAnimationByDurationInCoroutine(monsterBlowUpClip, duration);
  if (monsterBoomEffectViewPool) PlayAdditionalEffectSimultaneous(cellView, *monsterBoomEffectViewPool->Pop());
  FreeShapeAfter(duration, cellView, shown);
  return duration;
}

// Nothing to see and nothing to wait for, but the monster's picture must not
// stay in the cell (or out of its pool) after the model removed it.
float DrawnGridView::BlowUpMonsterBombSimultaneous(ICellCtrl& cellCtrl, SoundAction, SoundAction) {
  if (IDrawnCellView* cellView = ViewOf(cellCtrl); cellView && cellView->ShapeSpriteView())
    FreeView(cellView->DetachShapeView());
  return 0.0f;
}

void DrawnGridView::BlowUpSpecialShape(ICellCtrl& cellCtrl, ShapeType, float& delay, float& duration, bool join) {
  const auto times = Durations().SpecialShape();
  IDrawnCellView& cellView = CellView(cellCtrl);
  if (specialShapeBlowUpEffectViewPool)
    PlayAdditionalEffectSimultaneous(cellView, *specialShapeBlowUpEffectViewPool->Pop());
  if (join ? cellView.JoinShapeSpriteView() : cellView.ShapeSpriteView()) DetachShape(cellCtrl, join, true);
  delay = times.delay;
  duration = times.duration;
}

engine::Routine DrawnGridView::BlowUpDynamite(ICellCtrl& cellCtrl) {
  float delay = 0, duration = 0;
  BlowUpSpecialShape(cellCtrl, cellCtrl.ShapeType(), delay, duration, false);
  co_await engine::WaitForSeconds(duration);
}

void DrawnGridView::PlayEffectDynamiteMiniboomSimultaneous(ICellCtrl& cellCtrl) {
  if (dynamtieMiniboomEffectViewPool)
    PlayAdditionalEffectSimultaneous(CellView(cellCtrl), *dynamtieMiniboomEffectViewPool->Pop());
}

// ---- the laser from the moves counter

float DrawnGridView::MoveLaserFromMovesTo(engine::Vector3 position, engine::Color materialColor, float scale,
                                          bool blowUp) {
  const float duration = Durations().LaserMove();
  if (!laserEffectViewPool) LoadFinishWin();
  if (!laserEffectViewPool) return duration;
  ParticleView* laser = laserEffectViewPool->Pop();
  laser->SetMaterialMainColor(materialColor);
  laser->SetLocalScale(laser->LocalScale() * scale);
  const engine::Vector3 from = movesCounterUI ? movesCounterUI->Position() : GetTransform().Position();
  PlayEffectInSpecialEffectsContainer(*laser, from, 0);
  MoveView(*laser, position, duration).SetEase(engine::Ease::OutQuad);
  // The container's play frees the laser when its own duration has run.
  AfterOn(duration, laser, [this, laser, position, blowUp] {
    laser->Stop();
    if (!blowUp || !shapeBlowUpEffectViewPool) return;
    ParticleView* burst = shapeBlowUpEffectViewPool->Pop();
    burst->SetColorData(BlowUpColorData(ShapeType::Undefined));
    PlayEffectInSpecialEffectsContainer(*burst, position, 0);
  });
  return duration;
}

float DrawnGridView::PlayRewardEffect(framework::IView*, ItemType, const ItemSubtype&, SoundAction) { return 0.0f; }

}  // namespace board_view
