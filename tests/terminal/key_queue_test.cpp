// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/key_queue.h"

#include <gtest/gtest.h>

#include <string>

namespace orario {
namespace {

// Fills a KeyQueue with letters and reads it back as a string, to pin down its capacity, what it
// drops when full and the order it keeps. Each test pushes keys and then compares what drain takes
// out.
Key letter(char c) { return Key::typed(static_cast<char32_t>(c)); }

// Leaves the queue empty. Esc becomes "\x1b" in the string, so its place among the letters can be
// checked.
std::string drain(KeyQueue& queue) {
  std::string typed;
  while (std::optional<Key> key = queue.take()) typed += key->is(KeyName::escape) ? '\x1b' : static_cast<char>(key->character);
  return typed;
}

TEST(KeyQueue, HoldsAsManyKeysAsAKeyboardBufferAndDropsTheRest) {
  KeyQueue queue;
  const std::string paste = "abcdefghijklmnopqrstuvwxyz";
  for (const char c : paste) queue.push(letter(c));
  EXPECT_EQ(drain(queue), "abcdefghijklmno");
  queue.push(letter('z'));
  EXPECT_EQ(drain(queue), "z") << "room again once the keys are taken";
}

TEST(KeyQueue, EscAfterAPasteIsKeptInPlaceOfTheNewestKey) {
  KeyQueue queue;
  for (int i = 0; i < 40; ++i) queue.push(letter('x'));
  queue.push(Key::named(KeyName::escape));
  queue.push(letter('y'));
  // Of 40 letters 15 are held; Esc replaces the fifteenth, which leaves 14, and y finds no room.
  EXPECT_EQ(drain(queue), std::string(14, 'x') + "\x1b");
}

TEST(KeyQueue, WhileALineIsTypedItHoldsARow) {
  KeyQueue queue;
  queue.setCapacity(KeyQueue::lineBuffer);
  const std::string name = "/tmp/a-rather-long-directory-name/and-a-file-name.dat";
  for (const char c : name + std::string(40, 'x')) queue.push(letter(c));
  // The name has 53 characters, so 27 of the 40 x fit into the 80 places.
  EXPECT_EQ(drain(queue), name + std::string(80 - name.size(), 'x'));
  queue.setCapacity(KeyQueue::keyboardBuffer);
  for (const char c : name) queue.push(letter(c));
  EXPECT_EQ(drain(queue), name.substr(0, 15));
}

TEST(KeyQueue, TakeFirstSkipsKeysItDoesNotWantAndKeepsTheirOrder) {
  KeyQueue queue;
  for (const char c : std::string("a1b2")) queue.push(letter(c));
  const auto digit = [](const Key& k) { return k.character >= U'0' && k.character <= U'9'; };
  EXPECT_EQ(queue.takeFirst(digit)->character, U'1');
  EXPECT_EQ(queue.takeFirst(digit)->character, U'2');
  // A search that finds nothing must leave a and b in the queue.
  EXPECT_FALSE(queue.takeFirst(digit));
  EXPECT_EQ(drain(queue), "ab");
}

}  // namespace
}  // namespace orario
