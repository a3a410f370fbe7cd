#pragma once
// A recognizer of one special-piece pattern in a rule match (firework X and T,
// propeller L, rails and scotch lines).

#include "board/ShapeSpawnData.h"

class CellsMatch;

class ISuperMatchRecognizer {
 public:
  virtual ~ISuperMatchRecognizer() = default;
  // True when the match shows the pattern; `spawnData` then names the special and its cell.
  virtual bool Recognize(const CellsMatch& match, ShapeSpawnData& spawnData) = 0;
};
