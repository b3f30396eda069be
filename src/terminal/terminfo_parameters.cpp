/*
 * Fills in terminfo strings by two routes that must give the same bytes. Expansion interprets the
 * whole parameter language with a small stack machine, one object per string. SimpleTerminfo
 * splits a string that only prints decimals into literals and parameter numbers, which later calls
 * just append. PreparedTerminfo tries the split once, when it is built, and falls back to
 * Expansion where the split was refused. A change to how %i, %d or absent parameters work
 * therefore has to be made in both.
 */
#include "terminal/terminfo_parameters.h"

#include <array>
#include <charconv>
#include <climits>
#include <cstdio>

namespace orario {

namespace {

// The longest 32-bit value, -2147483648, takes eleven characters, so the buffer has room to spare.
void appendDecimal(std::string& out, int value) {
  char digits[16];
  const std::to_chars_result end = std::to_chars(std::begin(digits), std::end(digits), value);
  out.append(digits, end.ptr);
}

// Wrapping arithmetic: a terminfo entry may hold any constant, and no
// entry may make the program misbehave.
int wrap(long long value) { return static_cast<int>(static_cast<unsigned>(value)); }

// A width or precision of three digits or more is no terminal's, and
// would only make the formatting work through it.
bool modestWidth(std::string_view flags) {
  // Counts the current run of digits and starts again at any other character, so width and
  // precision are judged apart: "20.10" passes, "100" does not.
  int digits = 0;
  for (const char c : flags) {
    digits = c >= '0' && c <= '9' ? digits + 1 : 0;
    if (digits > 2) return false;
  }
  return true;
}

// Reads the text once from left to right, with at_ as the only position; skip moves that same
// position forward. Malformed strings are tolerated: popping an empty stack gives 0, and reading
// past the end gives '\0', so a string cut off in the middle of an operator simply ends.
class Expansion {
 public:
  Expansion(std::string_view text, std::initializer_list<int> parameters) : text_(text) {
    out_.reserve(text.size() + 8);
    std::size_t i = 0;
    for (const int p : parameters) {
      // Parameters after the ninth are dropped, and those not given stay 0.
      if (i < parameters_.size()) parameters_[i++] = p;
    }
  }

  std::string run();

 private:
  int pop() { return depth_ == 0 ? 0 : stack_[--depth_]; }
  // A push past the top is lost, as in a stack of any fixed size: no
  // terminal's string comes near it.
  void push(int value) {
    if (depth_ < stack_.size()) stack_[depth_++] = value;
  }
  bool more() const { return at_ < text_.size(); }
  char next() { return more() ? text_[at_++] : '\0'; }
  void format(char conversion, const std::string& flags);
  void binary(char op);
  // After a false %t: on to the matching %e (its else part) or %;.
  // After a then part's %e: on past the matching %;.
  void skip(bool stopAtElse);

  // A view, not a copy: the capability must outlive this object.
  std::string_view text_;
  std::size_t at_ = 0;
  std::array<int, 9> parameters_{};
  // Both sets of variables start at 0 in each Expansion, so a value stored with %P does not reach
  // the next string.
  std::array<int, 26> dynamicVariables_{};
  std::array<int, 26> staticVariables_{};
  std::array<int, 64> stack_{};
  std::size_t depth_ = 0;
  std::string out_;
};

void Expansion::format(char conversion, const std::string& flags) {
  const int value = pop();
  if (conversion == 'c') {
    out_ += static_cast<char>(value);
    return;
  }
  // Values on the stack are ints; passed to snprintf under %s, one would be read as a pointer.
  if (conversion == 's') conversion = 'd';
  if (flags.empty() && conversion == 'd') {
    // Every cursor move has these: no format string to read.
    appendDecimal(out_, value);
    return;
  }
  const std::string pattern = "%" + flags + conversion;
  char buffer[128];  // room for the widest width, 99
  const int length = std::snprintf(buffer, sizeof buffer, pattern.c_str(), value);
  // snprintf returns the length it wanted, which may exceed what it wrote, hence the cap.
  if (length > 0) out_.append(buffer, static_cast<std::size_t>(std::min<int>(length, sizeof buffer - 1)));
}

void Expansion::binary(char op) {
  // The right operand was pushed last and so comes off first: "%p1%p2%-" gives the first parameter
  // minus the second. Working in long long keeps sums and products of two ints from overflowing
  // before wrap cuts them back.
  const long long b = pop();
  const long long a = pop();
  switch (op) {
    case '+': push(wrap(a + b)); break;
    case '-': push(wrap(a - b)); break;
    case '*': push(wrap(a * b)); break;
    // Dividing by zero would crash the program, so it yields 0, as does INT_MIN by -1, whose
    // quotient does not fit an int. The remainder below follows the same rule.
    case '/': push(b == 0 || (a == INT_MIN && b == -1) ? 0 : wrap(a / b)); break;
    case 'm': push(b == 0 || (a == INT_MIN && b == -1) ? 0 : wrap(a % b)); break;
    case '&': push(wrap(a & b)); break;
    case '|': push(wrap(a | b)); break;
    case '^': push(wrap(a ^ b)); break;
    case '=': push(a == b); break;
    case '>': push(a > b); break;
    case '<': push(a < b); break;
    case 'A': push(a != 0 && b != 0); break;
    case 'O': push(a != 0 || b != 0); break;
    default: break;
  }
}

void Expansion::skip(bool stopAtElse) {
  // Counts the conditionals opened inside the skipped part, so that their %e and %; are not taken
  // for the ones being looked for.
  int depth = 0;
  while (more()) {
    if (next() != '%') continue;
    const char c = next();
    // A character constant is passed over whole: the quoted character may itself be a %, which
    // would otherwise be read as the start of an operator.
    if (c == '\'') {
      next();
      next();
    } else if (c == '?') {
      ++depth;
    } else if (c == ';') {
      if (depth-- == 0) return;
    } else if (c == 'e' && depth == 0 && stopAtElse) {
      return;
    }
  }
}

std::string Expansion::run() {
  while (more()) {
    const char c = next();
    if (c != '%') {
      out_ += c;
      continue;
    }
    const char op = next();
    switch (op) {
      case '%': out_ += '%'; break;
      case 'p': {
        const char digit = next();
        // The digit counts from 1, the array from 0. Anything but 1 to 9 pushes 0, so the
        // operators that follow still find a value.
        push(digit >= '1' && digit <= '9' ? parameters_[static_cast<std::size_t>(digit - '1')] : 0);
        break;
      }
      case 'P':
      case 'g': {
        const char name = next();
        int* variable = name >= 'a' && name <= 'z'   ? &dynamicVariables_[static_cast<std::size_t>(name - 'a')]
                        : name >= 'A' && name <= 'Z' ? &staticVariables_[static_cast<std::size_t>(name - 'A')]
                                                     : nullptr;
        if (op == 'P') {
          // Popped even when the name is no letter, to keep the stack in step with the string.
          const int value = pop();
          if (variable) *variable = value;
        } else {
          push(variable ? *variable : 0);
        }
        break;
      }
      case '\'':
        push(static_cast<unsigned char>(next()));
        next();  // the closing quote
        break;
      case '{': {
        // Each digit is wrapped as it is added, so value stays within int and the next
        // multiplication by ten cannot overflow long long.
        long long value = 0;
        bool negative = false;
        if (more() && text_[at_] == '-') negative = next() == '-';
        while (more() && text_[at_] >= '0' && text_[at_] <= '9') value = wrap(value * 10 + (next() - '0'));
        if (more() && text_[at_] == '}') next();
        push(wrap(negative ? -value : value));
        break;
      }
      // The length of a string parameter: strings count as 0 here, so the value is replaced by a
      // length of 0.
      case 'l': pop(); push(0); break;
      case 'i':
        // Changes the stored parameters themselves, so each later %p1 and %p2 sees the new value.
        // Adding 1LL makes the sum in long long, where INT_MAX + 1 is defined.
        parameters_[0] = wrap(parameters_[0] + 1LL);
        parameters_[1] = wrap(parameters_[1] + 1LL);
        break;
      case '!': push(pop() == 0); break;
      case '~': push(~pop()); break;
      // Nothing to do at the start: the work of a conditional is done at %t and %e. In
      // "%?%p1%t1%e2%;" a first parameter of 0 makes %t jump past %e and prints 2; a parameter of
      // 5 prints 1, then %e jumps past %;.
      case '?': break;
      case 't':
        if (pop() == 0) skip(true);
        break;
      case 'e': skip(false); break;
      case ';': break;
      case 'c':
      case 'd':
      case 'o':
      case 'x':
      case 'X':
      case 's': format(op, ""); break;
      default:
        if (std::string_view("+-*/m&|^=<>AO").find(op) != std::string_view::npos) {
          binary(op);
        } else if (op == ':' || op == '#' || op == ' ' || op == '.' || (op >= '0' && op <= '9')) {
          // %[:]flags width.precision conversion
          std::string flags;
          // The colon only marks that flags follow, so that the minus of "%:-5d" is not taken for
          // a subtraction; it is not part of the printf format and is left out.
          if (op != ':') flags += op;
          while (more() && std::string_view("-+# .0123456789").find(text_[at_]) != std::string_view::npos) {
            flags += next();
          }
          const char conversion = next();
          // flags and conversion go into a printf format, so only these conversions, each taking
          // one int, are let through.
          if (std::string_view("doxXs").find(conversion) != std::string_view::npos && modestWidth(flags)) {
            format(conversion, flags);
          }
        }
        break;
    }
  }
  return out_;
}

}  // namespace

std::string expandTerminfo(std::string_view capability, std::initializer_list<int> parameters) {
  return Expansion(capability, parameters).run();
}

// Each printed parameter closes a piece and opens the next, so the last piece has no parameter and
// holds the trailing text. "[%i%p1%d;%p2%dH" becomes "[" with parameter 0, ";" with parameter 1,
// and "H".
std::optional<SimpleTerminfo> SimpleTerminfo::of(std::string_view capability) {
  SimpleTerminfo simple;
  simple.pieces_.emplace_back();
  for (std::size_t i = 0; i < capability.size(); ++i) {
    if (capability[i] != '%') {
      simple.pieces_.back().literal += capability[i];
      continue;
    }
    const std::string_view rest = capability.substr(i + 1);
    const bool anyPrinted = simple.pieces_.size() > 1;
    if (rest.starts_with("%")) {
      simple.pieces_.back().literal += '%';
      i += 1;
    } else if (rest.starts_with("i") && !anyPrinted && !simple.countsFromOne_) {
      simple.countsFromOne_ = true;
      i += 1;
    } else if (rest.size() >= 4 && rest[0] == 'p' && rest[1] >= '1' && rest[1] <= '9' && rest.substr(2, 2) == "%d") {
      simple.pieces_.back().parameter = rest[1] - '1';
      simple.pieces_.emplace_back();
      // "%p1%d" is five characters; the loop's own step takes the fifth.
      i += 4;
    } else {
      return std::nullopt;
    }
  }
  for (const Piece& piece : simple.pieces_) simple.literalSize_ += piece.literal.size();
  return simple;
}

int SimpleTerminfo::value(const Piece& piece, std::initializer_list<int> parameters) const {
  const auto index = static_cast<std::size_t>(piece.parameter);
  // An absent parameter reads as 0 and is still raised by %i, as in Expansion.
  const int given = index < parameters.size() ? parameters.begin()[index] : 0;
  return countsFromOne_ && index < 2 ? wrap(given + 1LL) : given;
}

void SimpleTerminfo::appendTo(std::string& out, std::initializer_list<int> parameters) const {
  for (const Piece& piece : pieces_) {
    out += piece.literal;
    if (piece.parameter >= 0) appendDecimal(out, value(piece, parameters));
  }
}

// Must agree with appendTo. For "[%i%p1%d;%p2%dH" with 23 and 0, the literals take 3 and the
// numbers 24 and 1 take 2 and 1: 6 in all.
std::size_t SimpleTerminfo::length(std::initializer_list<int> parameters) const {
  std::size_t size = literalSize_;
  for (const Piece& piece : pieces_) {
    if (piece.parameter < 0) continue;
    const int v = value(piece, parameters);
    // The digits, and the sign of a negative number.
    unsigned magnitude = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
    // Starts with one digit, plus the sign if negative, then adds one for each division by ten:
    // -42 counts 2, then 3. Negating as unsigned above keeps INT_MIN defined.
    size += v < 0 ? 2 : 1;
    while (magnitude >= 10) {
      magnitude /= 10;
      ++size;
    }
  }
  return size;
}

void PreparedTerminfo::appendTo(std::string& out, std::initializer_list<int> parameters) const {
  if (simple_) {
    simple_->appendTo(out, parameters);
  } else {
    out += expandTerminfo(capability_, parameters);
  }
}

std::size_t PreparedTerminfo::length(std::initializer_list<int> parameters) const {
  // For a string that was not taken apart this runs the full expansion just to measure it, so
  // asking for the length and then appending does the work twice.
  return simple_ ? simple_->length(parameters) : expandTerminfo(capability_, parameters).size();
}

std::string withoutDelays(std::string_view capability) {
  std::string out;
  std::size_t i = 0;
  while (i < capability.size()) {
    if (capability.substr(i, 2) == "$<") {
      std::size_t j = i + 2;
      bool digits = false;
      while (j < capability.size() && ((capability[j] >= '0' && capability[j] <= '9') || capability[j] == '.')) {
        digits = true;
        ++j;
      }
      while (j < capability.size() && (capability[j] == '*' || capability[j] == '/')) ++j;
      // Only a complete delay is dropped: "a$<5>b" becomes "ab". Otherwise, as in "$<x>" or a
      // "$<5" cut short, the $ is copied below and the scan goes on from the next character.
      if (digits && j < capability.size() && capability[j] == '>') {
        i = j + 1;
        continue;
      }
    }
    out += capability[i++];
  }
  return out;
}

}  // namespace orario
