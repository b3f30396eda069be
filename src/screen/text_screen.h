// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "screen/attribute.h"
#include "screen/console_device.h"
#include "screen/screen_buffer.h"

namespace orario {

// The program's console: 80 columns by 25 or 50 rows of code page 437
// characters with an attribute byte each, a cursor and the current colours.
// Every operation outside its range fails with "Illegal function call".
class TextScreen {
 public:
  explicit TextScreen(ConsoleDevice& device);
  TextScreen(const TextScreen&) = delete;
  TextScreen& operator=(const TextScreen&) = delete;

  void setSize(int columns, int rows);
  void clearScreen();
  void setColour(int foreground);
  void setColour(int foreground, int background);
  void moveCursor(int row, int column);
  void writeText(std::string_view text);
  // moveCursor, setColour and writeText at once, for the few cells a pass
  // draws again: text that fits in the row goes straight into its cells.
  // Inline, as a pass writes a hundred cells or more through it.
  void writeAt(int row, int column, int foreground, int background, std::string_view text) {
    const int end = column + static_cast<int>(text.size());
    if (!placeValid(row, column) || !coloursValid(foreground, background) || text.empty() || end > screenColumns) {
      writeAtSlowly(row, column, foreground, background, text);
      return;
    }
    foreground_ = foreground;
    background_ = background;
    fillCells(&buffer_.at(row, column), text, Attribute::make(foreground, background));
    buffer_.cursorRow = row;
    buffer_.cursorColumn = end;
    changed();
  }
  void writeLine(std::string_view text);
  std::int16_t readChar(int row, int column) const;
  std::int16_t readAttribute(int row, int column) const;
  void beep();
  // One waiting key, or none: never waits.
  std::optional<Key> pollKey();
  // The prompt at the cursor, then the typed line echoed behind it until
  // Enter. Returns the bytes as typed, in the locale's encoding; the cursor
  // stays on the row. A character the screen cannot show, or one that no
  // longer fits on the row, gets a beep and is not taken.
  // `startText` (UTF-8) stands typed in when the line begins, up to its
  // first character the screen cannot show or the row cannot hold, and is
  // edited as if the user had typed it.
  std::string readLine(std::string_view prompt, std::string_view startText = {});
  // The same, but Esc gives the line up: nothing is returned, and what was
  // typed stays echoed on the row for the caller to clear.
  std::optional<std::string> readLineOrEscape(std::string_view prompt, std::string_view startText = {});
  // What the last line read left on its row, from where its prompt began:
  // the prompt and the characters taken, in code page 437, in the colours
  // they were written in. The row's owner keeps it from there.
  struct EchoedLine {
    std::string text;
    std::uint8_t attribute = 0;
    bool startTextCut = false;  // the start text was not all taken
  };
  const EchoedLine& lastEchoedLine() const { return echoed_; }

  int rows() const { return buffer_.rows; }
  int cursorRow() const { return buffer_.cursorRow; }
  int cursorColumn() const { return buffer_.cursorColumn; }
  int foreground() const { return foreground_; }
  int background() const { return background_; }
  const ScreenBuffer& buffer() const { return buffer_; }
  ConsoleDevice& device() { return device_; }

 private:
  // Esc ends the line without one when escapeGivesUp, else it types nothing.
  std::optional<std::string> typedLine(std::string_view prompt, bool escapeGivesUp, std::string_view startText);
  void put(std::uint8_t character);
  // writeAt where a check fails or the text does not fit in the row.
  void writeAtSlowly(int row, int column, int foreground, int background, std::string_view text);
  void scrollUp();
  void changed() { ++buffer_.generation; }
  // The cells of a text within a row, each a character in one attribute.
  static void fillCells(Cell* cells, std::string_view text, std::uint8_t attribute) {
    for (std::size_t i = 0; i < text.size(); ++i) cells[i] = Cell{static_cast<std::uint8_t>(text[i]), attribute};
  }
  bool placeValid(int row, int column) const {
    return row >= 1 && row <= buffer_.rows && column >= 1 && column <= screenColumns;
  }
  static bool coloursValid(int foreground, int background) {
    return foreground >= 0 && foreground <= 31 && background >= 0 && background <= 15;
  }
  std::uint8_t attribute() const;

  ConsoleDevice& device_;
  ScreenBuffer buffer_;
  EchoedLine echoed_;
  int foreground_ = 7;
  int background_ = 0;
};

// A number as the course list shows it: format "##" or "  ##", the value right-aligned
// in the two # places, or whole after a "%" when it is wider.
std::string numberText(std::string_view format, std::int16_t value);
// What numberText puts in the two # places, without a string built: "%-32768" at the widest.
struct NumberPlaces {
  std::array<char, 7> text{};
  std::size_t size = 0;
  std::string_view view() const { return {text.data(), size}; }
};
NumberPlaces numberPlaces(std::int16_t value);

}  // namespace orario
