#pragma once
// The hint dialogs with no drawing: they keep what they were told to show,
// and the Next buttons are calls. The headless HUD and the tests use them.

#include <string>

#include "level/hints/HintManager.h"

class HeadlessHintDialog final : public IHintDialog {
 public:
  void Change(LanguageManager::HintPlace place, const HintDialogData& data, const std::string& text) override {
    Place = place;
    Data = data;
    Text = text;
    ++Changes;
  }
  void Show() override { Visible = true; }
  void Hide() override { Visible = false; }
  bool IsEnabled() const override { return ToggleOn; }
  LanguageManager::HintPlace HintPlace() const override { return Place; }

  LanguageManager::HintPlace Place = LanguageManager::HintPlace::UNDEFINED;
  HintDialogData Data;
  std::string Text;
  bool Visible = false;
  bool ToggleOn = true;
  int Changes = 0;
};

class HeadlessStartHintDialog final : public IStartHintDialog {
 public:
  static constexpr float AppearSeconds = 0.5f;
  void Change(LanguageManager::HintPlace place, const std::string& text) override {
    Place = place;
    Text = text;
  }
  void Show() override { Visible = true; }
  void Hide() override { Visible = false; }
  float ShowAppearing() override {
    if (Visible) return 0;
    Show();
    return AppearSeconds;
  }
  LanguageManager::HintPlace Place = LanguageManager::HintPlace::UNDEFINED;
  std::string Text;
  bool Visible = false;
};
