#pragma once
// The seven patterns that earn a special piece from a rule match of more than
// three pieces. They read only the match's source cells (in position order):
// plus and T make a firework, L a propeller, a line of five rails and a line
// of four scotch. The shape generator asks them in CreateAll's order.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "board/GridPosition.h"
#include "board/ShapeType.h"
#include "board/CellsMatch.h"
#include "match/ISuperMatchRecognizer.h"

template <typename T>
class BaseMatchRecognizer {
 public:
  virtual ~BaseMatchRecognizer() = default;
  virtual void Recognize(const CellsMatch& match, T*& result) = 0;
};

class BaseSuperMatchRecognizer : public BaseMatchRecognizer<SuperMatchRecognitionResultData>,
                                 public ISuperMatchRecognizer {
 public:
  explicit BaseSuperMatchRecognizer(::ShapeType superType) : superType_(superType) {}

  ::ShapeType SuperType() const { return superType_; }
  void SetSuperType(::ShapeType type) { superType_ = type; }

  // Resets the one reused result record and hands it out.
  void Recognize(const CellsMatch& match, SuperMatchRecognitionResultData*& result) override;
  // The generator's form: true and the spawn when recognised.
  bool Recognize(const CellsMatch& match, ShapeSpawnData& spawnData) override;

  // One of each, in the order the generator asks them.
  static std::vector<std::unique_ptr<ISuperMatchRecognizer>> CreateAll();

 protected:
  void Accept(const GridPosition& position);

  using Groups = std::vector<std::pair<int32_t, std::vector<GridPosition>>>;
  // Appends the position to the group of `key`, groups in order of first appearance.
  static void AddToGroup(Groups& groups, int32_t key, const GridPosition& position);
  static const std::vector<GridPosition>* FindGroup(const Groups& groups, int32_t key);

 private:
  ::ShapeType superType_;
  SuperMatchRecognitionResultData resultData_;
};

class BaseLineSuperMatchRecognizer : public BaseSuperMatchRecognizer {
 public:
  BaseLineSuperMatchRecognizer(::ShapeType superType, bool isVertical, int32_t minMatchCount, int32_t spawnPositionIdx)
      : BaseSuperMatchRecognizer(superType),
        isVertical_(isVertical),
        minMatchCount_(minMatchCount),
        spawnPositionIdx_(spawnPositionIdx) {}
  using BaseSuperMatchRecognizer::Recognize;
  void Recognize(const CellsMatch& match, SuperMatchRecognitionResultData*& result) override;

 private:
  bool isVertical_;
  int32_t minMatchCount_;
  int32_t spawnPositionIdx_;
  Groups axisToPositions_;
};

class ScotchHMatchRecognizer final : public BaseLineSuperMatchRecognizer {
 public:
  ScotchHMatchRecognizer() : BaseLineSuperMatchRecognizer(::ShapeType::ScotchH, false, 4, 1) {}
};
class ScotchVMatchRecognizer final : public BaseLineSuperMatchRecognizer {
 public:
  ScotchVMatchRecognizer() : BaseLineSuperMatchRecognizer(::ShapeType::ScotchV, true, 4, 1) {}
};
class RailsHMatchRecognizer final : public BaseLineSuperMatchRecognizer {
 public:
  RailsHMatchRecognizer() : BaseLineSuperMatchRecognizer(::ShapeType::RailsH, false, 5, 2) {}
};
class RailsVMatchRecognizer final : public BaseLineSuperMatchRecognizer {
 public:
  RailsVMatchRecognizer() : BaseLineSuperMatchRecognizer(::ShapeType::RailsV, true, 5, 2) {}
};

class FireworkXMatchRecognizer final : public BaseSuperMatchRecognizer {
 public:
  FireworkXMatchRecognizer() : BaseSuperMatchRecognizer(::ShapeType::Firework) {}
  using BaseSuperMatchRecognizer::Recognize;
  void Recognize(const CellsMatch& match, SuperMatchRecognitionResultData*& result) override;
};

class FireworkTMatchRecognizer final : public BaseSuperMatchRecognizer {
 public:
  FireworkTMatchRecognizer() : BaseSuperMatchRecognizer(::ShapeType::Firework) {}
  using BaseSuperMatchRecognizer::Recognize;
  void Recognize(const CellsMatch& match, SuperMatchRecognitionResultData*& result) override;

 private:
  Groups rowToPositions_;
  Groups columnToPositions_;
};

class PropellerLMatchRecognizer final : public BaseSuperMatchRecognizer {
 public:
  PropellerLMatchRecognizer() : BaseSuperMatchRecognizer(::ShapeType::Propeller) {}
  using BaseSuperMatchRecognizer::Recognize;
  void Recognize(const CellsMatch& match, SuperMatchRecognitionResultData*& result) override;

 private:
  Groups rowToPositions_;
  Groups columnToPositions_;
};
