#pragma once
// The flags every item controller answers.

class IItemCtrl {
 public:
  virtual ~IItemCtrl() = default;
  virtual bool Availabled() const = 0;
  virtual bool Activated() const = 0;
  virtual bool Enabled() const = 0;
  virtual void Reset() = 0;
};
