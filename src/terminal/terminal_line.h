// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <string_view>

#include "terminal/terminal_signals.h"

namespace orario {

// The line to the terminal: the descriptors it is read and written
// through, the modes it was found in, and the writer that never blocks.
// Destroying it closes what it opened; the modes are the console's to put
// back.
class TerminalLine {
 public:
  // Its writes give up for an ending signal that `signals` has taken.
  explicit TerminalLine(TerminalSignals& signals) : signals_(signals) {}
  ~TerminalLine();
  TerminalLine(const TerminalLine&) = delete;
  TerminalLine& operator=(const TerminalLine&) = delete;

  // Standard input and output when both are the terminal, else /dev/tty
  // opened for both; false when the program has no terminal.
  bool open();
  // The terminal read through `in` and written through `out`, both left
  // open at the end; false when they are no terminal.
  bool openOn(int in, int out);

  // Standard input and output are the terminal itself.
  bool interactive() const { return interactive_; }
  int input() const { return in_; }
  int output() const { return out_; }
  // Where the bytes go: the terminal opened once more, without blocking, so
  // that a terminal nobody reads holds up no signal (the file status of
  // standard output is the shell's too, and is left alone); the output
  // itself when no such opening can be had.
  int writer() const { return writer_; }
  const termios& foundModes() const { return found_; }

  // A full-screen program's modes, once the bytes before them are sent.
  void setRaw() const;
  // The modes as found, once the bytes before them are sent; an ending
  // signal, before or during the wait, throws ProgramEnd{128 + signal}.
  void restoreModes() const;
  // After an ending signal: what the terminal has not yet shown is dropped,
  // and the modes as found put back at once.
  void dropUnsent() const;
  void restoreModesNow() const;

  // Every byte, waiting for the terminal as long as it takes; an ending
  // signal, before or during the wait, throws ProgramEnd{128 + signal}
  // instead, so that nothing reaches the terminal before the work is kept.
  // Other signals that come during the wait are held for the console.
  void send(std::string_view bytes);
  // As many bytes as the terminal takes within the grace; never throws.
  void sendWithin(std::string_view bytes, std::chrono::milliseconds grace) const;
  // The signals taken while a write waited for the terminal, given up.
  TerminalSignals::Taken takeHeld();
  bool signalsHeld() const { return held_.any(); }
  // Some of what was typed, into `bytes`; what read() returns.
  ssize_t read(char* bytes, std::size_t size) const;

 private:
  void openWriter();
  void leaveIfSignalled() const;
  void waitUntilWritable();

  TerminalSignals& signals_;
  int in_ = -1;
  int out_ = -1;
  bool ownFd_ = false;
  int writer_ = -1;
  bool ownWriter_ = false;
  bool interactive_ = false;
  termios found_{};
  TerminalSignals::Taken held_;
};

}  // namespace orario
