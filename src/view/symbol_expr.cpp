// Parsing, evaluation and reflection of symbol coordinate expressions.
#include "view/symbol_expr.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace veskaro {

namespace {

// Every parse error ends here. The message names the problem and quotes the whole argument or row
// on stderr, then the process aborts, so no parser ever hands back a half-built expression or row.
[[noreturn]] void bad_symbol_text(std::string_view what, std::string_view text) {
  std::fprintf(stderr, "symbol table: %.*s in \"%.*s\"\n", static_cast<int>(what.size()), what.data(),
               static_cast<int>(text.size()), text.data());
  std::abort();
}

// Accepts digits and '.' only. A minus is never part of a number, because parse_symbol_expr reads
// '-' as the sign of a term.
bool is_number_char(char c) { return (c >= '0' && c <= '9') || c == '.'; }

// Reads a decimal number at text[pos]; returns it as the nearest single-precision value.
double read_constant(std::string_view text, std::size_t& pos) {
  // The run is copied into its own string because strtof needs a terminated text.
  const std::size_t start = pos;
  while (pos < text.size() && is_number_char(text[pos])) ++pos;
  if (pos == start) bad_symbol_text("number expected", text);
  const std::string digits(text.substr(start, pos - start));
  // strtof gives the float nearest the text, which is then widened to double. For "3.8" that is a
  // value close to 3.8 but not exactly 3.8, so every constant carries single-precision rounding
  // into the double arithmetic.
  return static_cast<double>(std::strtof(digits.c_str(), nullptr));
}

// Digits only, with no sign or dot. Used for the whole-pixel offsets and for the mode number.
int read_integer(std::string_view text, std::size_t& pos) {
  const std::size_t start = pos;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
  if (pos == start) bad_symbol_text("whole number expected", text);
  return std::atoi(std::string(text.substr(start, pos - start)).c_str());
}

// Any character other than 'x' and 'y', including the 0 of an expression without an axis, passes
// through unchanged.
char swap_axis(char a) { return a == 'x' ? 'y' : a == 'y' ? 'x' : a; }
// Any base other than 'W' becomes 'W'. Since bases are only 'W' or 'H', the two trade places.
char swap_base(char b) { return b == 'W' ? 'H' : 'W'; }

}  // namespace

SymbolExpr parse_symbol_expr(std::string_view text) {
  SymbolExpr e;
  std::size_t pos = 0;
  if (text.empty()) bad_symbol_text("empty argument", text);
  // An axis is recognised only as the first character. "W/2+x" therefore aborts at the x, because
  // after a sign only W, H or a whole number may follow.
  if (text[0] == 'x' || text[0] == 'y') {
    e.axis = text[0];
    pos = 1;
  }
  // With an axis, the next item must start with + or -. Without one, the first item stands
  // unsigned, so "H/3.4" parses as one term. "x" alone yields an axis with no terms and offset 0.
  bool first = e.axis == 0;
  while (pos < text.size()) {
    int sign = 1;
    if (!first) {
      if (text[pos] == '+') {
        sign = 1;
      } else if (text[pos] == '-') {
        sign = -1;
      } else {
        bad_symbol_text("+ or - expected", text);
      }
      ++pos;
    }
    first = false;
    if (pos >= text.size()) bad_symbol_text("term expected", text);
    // W or H opens a scaled term. It may not be subtracted, and terms holds two, so a third
    // aborts.
    if (text[pos] == 'W' || text[pos] == 'H') {
      if (sign < 0) bad_symbol_text("a scaled term is only added", text);
      if (e.term_count >= e.terms.size()) bad_symbol_text("too many terms", text);
      SymbolTerm& t = e.terms[e.term_count++];
      t.base = text[pos++];
      // Each following '*' or '/' with its constant becomes one step, at most four per term. The
      // chain ends at the next '+' or '-'.
      while (pos < text.size() && (text[pos] == '*' || text[pos] == '/')) {
        if (t.op_count >= t.ops.size()) bad_symbol_text("too many steps", text);
        SymbolOp& op = t.ops[t.op_count++];
        op.op = text[pos++];
        op.constant = read_constant(text, pos);
      }
    } else {
      // Whole numbers are summed into one offset, so "y+H*52/53-1" gets offset -1 and "x+2-1" gets
      // offset 1.
      e.offset += sign * read_integer(text, pos);
    }
  }
  return e;
}

SymbolPrimitive parse_symbol_row(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t pos = 0;
  // Runs of spaces separate words, and leading or trailing spaces produce no empty word.
  while (pos < text.size()) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    const std::size_t start = pos;
    while (pos < text.size() && text[pos] != ' ') ++pos;
    if (pos > start) words.push_back(text.substr(start, pos - start));
  }
  if (words.empty()) bad_symbol_text("empty row", text);
  SymbolPrimitive p;
  std::size_t expected = 0;
  const std::string_view kind = words[0];
  if (kind == "line") {
    p.kind = SymbolPrimitiveKind::LINE;
    expected = 4;
  } else if (kind == "circle") {
    p.kind = SymbolPrimitiveKind::CIRCLE;
    expected = 3;
  } else if (kind == "box") {
    p.kind = SymbolPrimitiveKind::BOX;
    expected = 4;
  } else if (kind == "erase") {
    p.kind = SymbolPrimitiveKind::ERASE;
    expected = 4;
  } else if (kind == "mode") {
    p.kind = SymbolPrimitiveKind::MODE;
    // A mode row returns at once with arg_count 0 and its number in mode, read from the start of
    // the second word.
    if (words.size() != 2) bad_symbol_text("mode takes one number", text);
    std::size_t mpos = 0;
    p.mode = read_integer(words[1], mpos);
    return p;
  } else {
    bad_symbol_text("unknown row kind", text);
  }
  // The kind word plus exactly the expected arguments, or the row aborts: five words for line, box
  // and erase, four for circle.
  if (words.size() != expected + 1) bad_symbol_text("wrong number of arguments", text);
  p.arg_count = static_cast<std::uint8_t>(expected);
  for (std::size_t i = 0; i < expected; ++i) p.args[i] = parse_symbol_expr(words[i + 1]);
  return p;
}

SymbolRows parse_symbol_rows(std::initializer_list<std::string_view> rows) {
  SymbolRows out;
  out.reserve(rows.size());
  for (std::string_view r : rows) out.push_back(parse_symbol_row(r));
  return out;
}

// Each term starts from W or H and applies its steps in order, the terms are summed, and the
// offset comes last. For "y+H*52/53-1" and H = 106: 106*52 = 5512, /53 = 104, -1 gives 103; the
// caller then adds y.
double symbol_expr_scaled_part(const SymbolExpr& e, double w, double h) {
  double scaled = 0.0;
  for (int i = 0; i < e.term_count; ++i) {
    const SymbolTerm& t = e.terms[i];
    double v = t.base == 'W' ? w : h;
    for (int k = 0; k < t.op_count; ++k) {
      if (t.ops[k].op == '*') {
        v *= t.ops[k].constant;
      } else {
        v /= t.ops[k].constant;
      }
    }
    scaled = i == 0 ? v : scaled + v;
  }
  scaled += e.offset;
  return scaled;
}

// Without swap_sizes, an expression without an axis (a size or radius) is returned as is. Every
// other case swaps the axis and exchanges W and H in each term. So "x+W/2" becomes "y+H/2", and
// with swap_sizes "H/3.4" becomes "W/3.4".
SymbolExpr mirror_symbol_expr(const SymbolExpr& e, bool swap_sizes) {
  SymbolExpr m = e;
  if (e.axis == 0 && !swap_sizes) return m;
  m.axis = swap_axis(e.axis);
  for (int i = 0; i < m.term_count; ++i) m.terms[i].base = swap_base(m.terms[i].base);
  return m;
}

// Coordinate pairs trade places and each is mirrored. A line (x1, y1, x2, y2) becomes (y1', x1',
// y2', x2'), keeping its ends in order. A circle keeps its radius slot. A box or erase also
// exchanges its width and height slots, so "erase x y+H/5 W W" with swap_sizes becomes "erase
// x+W/5 y H H". Mode rows are copied unchanged.
SymbolPrimitive mirror_symbol_primitive(const SymbolPrimitive& p, bool swap_sizes) {
  SymbolPrimitive m = p;
  switch (p.kind) {
    case SymbolPrimitiveKind::LINE:
      m.args[0] = mirror_symbol_expr(p.args[1], swap_sizes);
      m.args[1] = mirror_symbol_expr(p.args[0], swap_sizes);
      m.args[2] = mirror_symbol_expr(p.args[3], swap_sizes);
      m.args[3] = mirror_symbol_expr(p.args[2], swap_sizes);
      break;
    case SymbolPrimitiveKind::CIRCLE:
      m.args[0] = mirror_symbol_expr(p.args[1], swap_sizes);
      m.args[1] = mirror_symbol_expr(p.args[0], swap_sizes);
      m.args[2] = mirror_symbol_expr(p.args[2], swap_sizes);
      break;
    case SymbolPrimitiveKind::BOX:
    case SymbolPrimitiveKind::ERASE:
      m.args[0] = mirror_symbol_expr(p.args[1], swap_sizes);
      m.args[1] = mirror_symbol_expr(p.args[0], swap_sizes);
      m.args[2] = mirror_symbol_expr(p.args[3], swap_sizes);
      m.args[3] = mirror_symbol_expr(p.args[2], swap_sizes);
      break;
    case SymbolPrimitiveKind::MODE:
      break;
  }
  return m;
}

SymbolRows mirror_symbol_rows(const SymbolRows& rows, bool swap_sizes) {
  SymbolRows out;
  out.reserve(rows.size());
  for (const SymbolPrimitive& p : rows) out.push_back(mirror_symbol_primitive(p, swap_sizes));
  return out;
}

// The two steps multiply, then divide, giving x+W*n/d; for n = 2, d = 3 and W = 96 that is 192/3 =
// 64, plus x. Any axis other than 'x' gets base H.
SymbolExpr fraction_expr(char axis, int numerator, int denominator) {
  SymbolExpr e;
  e.axis = axis;
  e.term_count = 1;
  SymbolTerm& t = e.terms[0];
  t.base = axis == 'x' ? 'W' : 'H';
  t.op_count = 2;
  t.ops[0] = SymbolOp{'*', static_cast<double>(numerator)};
  t.ops[1] = SymbolOp{'/', static_cast<double>(denominator)};
  return e;
}

}  // namespace veskaro
