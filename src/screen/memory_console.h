// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mouse/mouse.h"
#include "screen/console_device.h"

namespace orario {

// A console kept in memory and driven by a script, for tests and for runs
// without a terminal. Each wait for input at the top of a pass of the main
// loop takes the next step of the script: its presses are counted by the
// mouse and its keys join the keyboard queue, so one step is what one pass
// of the loop sees.
class MemoryConsole final : public ConsoleDevice, private MouseDevice {
 public:
  struct ScriptedPress {
    int column = 1;
    int row = 1;
    int button = 0;  // 0 left, 1 right, 2 middle
  };
  struct Step {
    std::vector<ScriptedPress> presses;
    std::vector<Key> keys;
  };

  explicit MemoryConsole(bool mouseInstalled = true, bool interactive = false)
      : presses_(mouseInstalled), interactive_(interactive) {}

  void queueStep(Step step) { script_.push_back(std::move(step)); }
  void queuePress(int column, int row) { queueStep({{{column, row, 0}}, {}}); }
  void queueKey(std::string_view text) { queueStep({{}, {typedKey(text)}}); }
  // A line typed at a prompt, ended by Enter.
  void queueLine(const std::string& line);
  bool scriptDone() const { return script_.empty() && keys_.empty(); }

  // The locale's charset, UTF-8 unless set.
  void setCharset(std::function<std::string(char32_t)> characterBytes) { charset_ = std::move(characterBytes); }
  int beeps() const { return beeps_; }
  bool pointerVisible() const { return presses_.pointerVisible(); }
  const ScreenBuffer& shown() const { return *screen_; }

  void bind(const ScreenBuffer& screen) override { screen_ = &screen; }
  void present() override {}
  void waitForInput() override;
  void bell() override { ++beeps_; }
  std::optional<Key> pollKey() override;
  Key waitKey() override;
  void discardTypeAhead() override { keys_.clear(); }
  std::string characterBytes(char32_t character) const override;
  bool interactive() const override { return interactive_; }
  MouseDevice& mouse() override { return *this; }

  // The key of the character a UTF-8 text decodes to.
  static Key typedKey(std::string_view text);

 private:
  bool releaseStep();
  bool reset() override { return presses_.reset(); }
  void showPointer() override { presses_.show(); }
  void hidePointer() override { presses_.hide(); }
  Press takePresses(MouseButton button) override { return presses_.take(button); }

  PressCounter presses_;
  std::function<std::string(char32_t)> charset_;
  bool interactive_;
  const ScreenBuffer* screen_ = nullptr;
  std::deque<Step> script_;
  std::deque<Key> keys_;
  int beeps_ = 0;
  int idleWaits_ = 0;
};

}  // namespace orario
