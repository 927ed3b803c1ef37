#pragma once
// Coordinate expressions of the component symbols and the primitives built from them.
//
// A symbol is written as a list of text rows such as
//     "line x+W/8.8 y+H/5 x+W/8.8 y+H/5*4"
// Each argument is an expression in the anchor pixel (x or y) and the footprint size in pixels
// (W, H). Its scaled terms are computed from left to right in double precision, every decimal
// constant being the single-precision number nearest to it; the terms are added first, then a
// whole-pixel offset (a trailing -1 or +1), and x or y last. The value is rounded once, halves to
// the even neighbour, when it is handed to the drawing operation.
//
// Row kinds:  line x1 y1 x2 y2 | circle cx cy r | box x y w h | erase x y w h (a black filled
// box drawn with draw_box_colour) | mode m (draw_set_mode).

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace veskaro {

// One step of a scaled term: multiply or divide by a constant.
struct SymbolOp {
  char op = '*';           // '*' or '/'
  double constant = 1.0;   // the single-precision constant, widened
};

// W or H followed by up to four steps, applied from left to right.
struct SymbolTerm {
  char base = 'W';  // 'W' or 'H'
  std::uint8_t op_count = 0;
  std::array<SymbolOp, 4> ops{};
};

// axis + term + term + offset. axis 0 for radii and sizes.
struct SymbolExpr {
  char axis = 0;  // 'x', 'y' or 0
  std::uint8_t term_count = 0;
  std::array<SymbolTerm, 2> terms{};
  int offset = 0;
};

enum class SymbolPrimitiveKind : std::uint8_t { LINE, CIRCLE, BOX, ERASE, MODE };

struct SymbolPrimitive {
  SymbolPrimitiveKind kind = SymbolPrimitiveKind::LINE;
  std::uint8_t arg_count = 0;
  std::array<SymbolExpr, 4> args{};
  int mode = 0;  // for MODE
};

using SymbolRows = std::vector<SymbolPrimitive>;

// Parses one argument ("x+W/10*3.8", "H/3.4", "y+H*52/53-1", "x"). Aborts on a malformed
// text: the rows are the program's own constant data.
SymbolExpr parse_symbol_expr(std::string_view text);
// Parses one row; see the row kinds above.
SymbolPrimitive parse_symbol_row(std::string_view text);
// Parses a list of rows.
SymbolRows parse_symbol_rows(std::initializer_list<std::string_view> rows);

// The part of an expression's unrounded value for footprint W x H that does not depend on the
// anchor: the scaled terms and the offset. The value at anchor (x, y) is this plus x or y (by the
// axis); an expression without an axis is this alone.
double symbol_expr_scaled_part(const SymbolExpr& e, double w, double h);

// Reflection in the diagonal through the anchor: x and y, and W and H, exchange places in every
// coordinate; a line keeps the order of its ends; a box's width and height change places. With
// swap_sizes the sizes and radii exchange W and H as well (the multi-cell symbols); without it
// they stay as they are (one-cell symbols, where W and H are equal).
SymbolExpr mirror_symbol_expr(const SymbolExpr& e, bool swap_sizes);
SymbolPrimitive mirror_symbol_primitive(const SymbolPrimitive& p, bool swap_sizes);
SymbolRows mirror_symbol_rows(const SymbolRows& rows, bool swap_sizes);

// x + W*n/d (axis 'x') or y + H*n/d (axis 'y'), the form of the arrow vertices.
SymbolExpr fraction_expr(char axis, int numerator, int denominator);

}  // namespace veskaro
