#include "match/FortuneCtrl.h"

#include "board/ShapeGenerator.h"
#include "board/ShapeUtils.h"
#include "match/GridMovesGenerator.h"
#include "match/VGrid.h"

void FortuneCtrl::InitPartData(const std::vector<bool>*, std::shared_ptr<const GlobalFortuneData>,
                               std::shared_ptr<const ::FortuneData> settingsFortuneData) {
  fortuneData_ = settingsFortuneData ? std::move(settingsFortuneData) : ::FortuneData::DefaultData();
}

void FortuneCtrl::Refill(ShapeGenerator& generator, VGrid& vGrid, const std::vector<ICellCtrl*>& spawnCellCtrlVs) {
  const auto gravity = vGrid.GravityDefault();
  const bool vertical = gravity == GravityDirect::Top || gravity == GravityDirect::Bottom;
  const bool horizontal = gravity == GravityDirect::Left || gravity == GravityDirect::Right;
  const int32_t period = fortuneData_->StackActPeriod > 0 ? fortuneData_->StackActPeriod : 1;
  int32_t i = 0;
  for (auto* cell : spawnCellCtrlVs) {
    ++i;
    const int32_t axis = vertical ? cell->Position().Column : horizontal ? cell->Position().Row : -1;
    ShapeType type = ShapeType::Undefined;
    bool fromPopStack = false;
    TemptFortuneType kind = TemptFortuneType::Random;
    if (i % period == 0 && generator.ShapesStack->ContainsValidPop(axis)) {
      auto entry = generator.ShapesStack->Pop(axis);
      type = entry.ShapeType;
      fromPopStack = entry.IsFromPopCtrl;
      kind = fromPopStack ? TemptFortuneType::PopStack : TemptFortuneType::Stack;
    }
    bool isShapeFromPopCtrl = fromPopStack;
    auto* ctrl = generator.PopCtrlOf(ShapeUtils::DefineGroup(type == ShapeType::Undefined ? ShapeType::Timber : type));
    if (type == ShapeType::Undefined ||
        (!fromPopStack && generator.CanCountAsPop(type) && ctrl && !ctrl->CanPop(type)))
      type = generator.GenerateRandomShapeType(nullptr);
    if (!fromPopStack && generator.CanCountAsPop(type)) {
      generator.PopCtrlOf(ShapeUtils::DefineGroup(type))->OnPush(type);
      isShapeFromPopCtrl = true;
    }
    cell->SetShapeType(type);
    cell->SetFortuneType(kind);
    if (auto* command = cell->Command()) {
      command->ShapeType = type;
      command->ShapeFromPopCtrl = isShapeFromPopCtrl;
      generator.TryGenerateShapeEffectTemplatesTo(type, cell->Position(), command->CellEffectTypeToTemplate);
    }
  }
  ++turnRefillCount_;
}
