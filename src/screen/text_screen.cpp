// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/text_screen.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "base/failure.h"
#include "base/utf8.h"
#include "screen/cp437.h"
#include "screen/layout.h"

namespace orario {

namespace {

[[noreturn]] void illegal(const char* operation) { throw Failure("Illegal function call", operation); }

// Enter, or the line feed of Ctrl-J, ends the line.
bool isEnter(const Key& key) { return key.is(KeyName::enter) || key == Key::control(U'j'); }
// A character for the line; the control keys type nothing.
bool isTyped(const Key& key) {
  return key.name == KeyName::character && key.modifier == KeyModifier::none && key.character >= 0x20 &&
         key.character != 0x7f;
}
bool isEscape(const Key& key) { return key.is(KeyName::escape); }

}  // namespace

// The device is given the buffer itself, once, so later drawing reaches it without another bind.
TextScreen::TextScreen(ConsoleDevice& device) : device_(device) { device_.bind(buffer_); }

std::uint8_t TextScreen::attribute() const { return Attribute::make(foreground_, background_); }

void TextScreen::setSize(int columns, int rows) {
  if (columns != screenColumns || (rows != layout::shortConsoleRows && rows != layout::tallConsoleRows)) illegal("setSize");
  if (rows == buffer_.rows) return;
  buffer_.rows = rows;
  buffer_.cells.fill(Cell{});
  buffer_.markAllRows();
  buffer_.cursorRow = 1;
  buffer_.cursorColumn = 1;
  changed();
}

void TextScreen::clearScreen() {
  const Cell blank{' ', attribute()};
  std::fill_n(buffer_.cells.begin(), buffer_.rows * screenColumns, blank);
  buffer_.markAllRows();
  buffer_.cursorRow = 1;
  buffer_.cursorColumn = 1;
  changed();
}

void TextScreen::setColour(int foreground) {
  // Foregrounds 16-31 are the blinking forms of 0-15; the background has no such range.
  if (foreground < 0 || foreground > 31) illegal("setColour");
  foreground_ = foreground;
}

void TextScreen::setColour(int foreground, int background) {
  if (!coloursValid(foreground, background)) illegal("setColour");
  foreground_ = foreground;
  background_ = background;
}

void TextScreen::moveCursor(int row, int column) {
  if (!placeValid(row, column)) illegal("moveCursor");
  buffer_.cursorRow = row;
  buffer_.cursorColumn = column;
}

// Writes one cell and advances. After column 80 it goes on to the next row, but on the last row
// the cursor parks at column 81 and further characters are dropped until it is moved.
void TextScreen::put(std::uint8_t character) {
  // Past the end of the last row nothing more fits: the last row never scrolls.
  if (buffer_.cursorColumn > screenColumns) return;
  buffer_.at(buffer_.cursorRow, buffer_.cursorColumn) = Cell{character, attribute()};
  if (buffer_.cursorColumn < screenColumns) {
    ++buffer_.cursorColumn;
  } else if (buffer_.cursorRow < buffer_.rows) {
    ++buffer_.cursorRow;
    buffer_.cursorColumn = 1;
  } else {
    buffer_.cursorColumn = screenColumns + 1;
  }
}

void TextScreen::writeText(std::string_view text) {
  if (text.empty()) return;
  const int column = buffer_.cursorColumn;
  if (column + static_cast<int>(text.size()) - 1 <= screenColumns) {
    // Within the row, as nearly every text the editor draws: one cell after
    // another, the wrap taken only at its end.
    fillCells(&buffer_.at(buffer_.cursorRow, column), text, attribute());
    buffer_.cursorColumn = column + static_cast<int>(text.size()) - 1;
    put(static_cast<std::uint8_t>(text.back()));
  } else {
    for (const char c : text) put(static_cast<std::uint8_t>(c));
  }
  changed();
}

void TextScreen::writeAtSlowly(int row, int column, int foreground, int background, std::string_view text) {
  // As moveCursor and setColour would check and set them, in that order.
  if (!placeValid(row, column)) illegal("moveCursor");
  if (!coloursValid(foreground, background)) illegal("setColour");
  buffer_.cursorRow = row;
  buffer_.cursorColumn = column;
  foreground_ = foreground;
  background_ = background;
  if (text.empty() || column + static_cast<int>(text.size()) > screenColumns) {
    writeText(text);  // nothing, or up to the row's end and beyond
    return;
  }
  fillCells(&buffer_.at(row, column), text, attribute());
  buffer_.cursorColumn = column + static_cast<int>(text.size());
  changed();
}

void TextScreen::scrollUp() {
  const int last = buffer_.rows - 1;  // the bottom row stays where it is
  // Copies downwards from the top, so each row is read before it is overwritten. The row above the
  // bottom one is then blanked in the current colours.
  for (int row = 1; row < last; ++row) {
    for (int column = 1; column <= screenColumns; ++column) buffer_.at(row, column) = buffer_.at(row + 1, column);
  }
  for (int column = 1; column <= screenColumns; ++column) buffer_.at(last, column) = Cell{' ', attribute()};
  changed();
}

void TextScreen::writeLine(std::string_view text) {
  writeText(text);
  // On a 25-row screen, a line ended on row 24 or 25 scrolls rows 1-24 and leaves the cursor on
  // row 24.
  if (buffer_.cursorRow >= buffer_.rows - 1) {
    scrollUp();
    buffer_.cursorRow = buffer_.rows - 1;
  } else {
    ++buffer_.cursorRow;
  }
  buffer_.cursorColumn = 1;
}

NumberPlaces numberPlaces(std::int16_t value) {
  std::array<char, 6> digits{};
  const std::size_t n = static_cast<std::size_t>(std::to_chars(digits.begin(), digits.end(), value).ptr - digits.begin());
  NumberPlaces places;
  if (n > 2) {
    places.text[0] = '%';
    std::copy_n(digits.begin(), n, places.text.begin() + 1);
    places.size = n + 1;
  } else {
    places.text[0] = ' ';
    places.text[1] = ' ';
    std::copy_n(digits.begin(), n, places.text.begin() + static_cast<std::ptrdiff_t>(2 - n));
    places.size = 2;
  }
  return places;
}

std::string numberText(std::string_view format, std::int16_t value) {
  if (format != "##" && format != "  ##") illegal("numberText");
  return std::string(format.substr(0, format.size() - 2)) + std::string(numberPlaces(value).view());
}


std::int16_t TextScreen::readChar(int row, int column) const {
  if (!placeValid(row, column)) illegal("readChar");
  const std::uint8_t c = buffer_.at(row, column).character;
  return c == 0 ? 32 : c;
}

std::int16_t TextScreen::readAttribute(int row, int column) const {
  if (!placeValid(row, column)) illegal("readAttribute");
  return buffer_.at(row, column).attribute;
}

void TextScreen::beep() { device_.bell(); }

std::optional<Key> TextScreen::pollKey() { return device_.pollKey(); }

std::string TextScreen::readLine(std::string_view prompt, std::string_view startText) {
  return *typedLine(prompt, false, startText);
}

std::optional<std::string> TextScreen::readLineOrEscape(std::string_view prompt, std::string_view startText) {
  return typedLine(prompt, true, startText);
}

std::optional<std::string> TextScreen::typedLine(std::string_view prompt, bool escapeGivesUp,
                                                 std::string_view startText) {
  writeText(prompt);
  echoed_ = EchoedLine{std::string(prompt), attribute()};
  const int startColumn = buffer_.cursorColumn;
  std::vector<std::string> typed;  // the bytes of each character, in the locale's charset
  // The line is what the row shows: a character the screen has no glyph
  // for, or one past the end of the row, is not taken unseen.
  const auto take = [&](char32_t character) {
    const std::optional<std::uint8_t> shown = cp437Showing(character);
    std::string bytes = shown ? device_.characterBytes(character) : std::string();
    if (bytes.empty() || buffer_.cursorColumn > screenColumns) return false;
    typed.push_back(std::move(bytes));
    echoed_.text.push_back(static_cast<char>(*shown));
    // Echo in place; the row never wraps or scrolls while a line is typed.
    buffer_.at(buffer_.cursorRow, buffer_.cursorColumn) = Cell{*shown, attribute()};
    ++buffer_.cursorColumn;
    changed();
    return true;
  };
  // Taken up to the first character that cannot be: what follows it would
  // stand where that one was left out.
  while (!startText.empty()) {
    const DecodedCharacter decoded = decodeUtf8Character(startText);
    if (decoded.status != DecodedCharacter::Status::complete || !take(decoded.character)) {
      echoed_.startTextCut = true;
      break;
    }
    startText.remove_prefix(decoded.length);
  }
  bool gaveUp = false;
  buffer_.cursorVisible = true;
  changed();
  for (;;) {
    const Key key = device_.waitKey();
    if (isEnter(key)) break;
    if (escapeGivesUp && isEscape(key)) {
      gaveUp = true;
      break;
    }
    if (key.is(KeyName::backspace)) {
      if (typed.empty() || buffer_.cursorColumn <= startColumn) continue;
      typed.pop_back();
      echoed_.text.pop_back();
      --buffer_.cursorColumn;
      buffer_.at(buffer_.cursorRow, buffer_.cursorColumn) = Cell{' ', attribute()};
      changed();
    } else if (isTyped(key) && !take(key.character)) {
      beep();
    }
  }
  buffer_.cursorVisible = false;
  if (buffer_.cursorColumn > screenColumns) buffer_.cursorColumn = screenColumns;
  changed();
  if (gaveUp) return std::nullopt;
  std::string line;
  for (const std::string& t : typed) line += t;
  return line;
}

}  // namespace orario
