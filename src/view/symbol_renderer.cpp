// The symbol renderer: walks the rows of current_code, evaluates each argument from x, y and
// the footprint extent, rounds it once (halves to even) and hands it to the drawing facility.
//
// The part of every argument that does not depend on the anchor is worked out once per code and
// footprint size and kept; drawing a symbol then only adds the anchor and rounds. The same kept
// values give the pixel bounds of the symbol, so that a symbol lying wholly outside the drawing
// target (most cells of a full sheet at a large zoom) is passed over without drawing.
#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdlib>

#include "app/model/keys.h"
#include "app/model/model.h"
#include "platform/platform.h"
#include "view/symbol_library.h"
#include "view/view.h"

namespace veskaro {

namespace {

// One drawing operation with its arguments evaluated for one footprint size up to the anchor:
// argument i is the rounded sum of the anchor's x (axis 'x'), its y (axis 'y') or 0, and scaled[i].
struct ScaledCall {
  SymbolCallKind kind = SymbolCallKind::LINE;
  std::uint8_t arg_count = 0;
  std::array<char, 4> axis{};
  std::array<double, 4> scaled{};
  int mode = 0;
};

// A symbol evaluated for one footprint size.
struct ScaledSymbol {
  double w = -1.0;  // the footprint it holds; w < 0: not evaluated yet
  double h = -1.0;
  std::vector<ScaledCall> calls;
  std::vector<ScaledCall> marker;  // the three marker pixels, empty for a code without a marker
  int last_mode = -1;              // the mode the symbol leaves set, -1 when it sets none
  // Every pixel the symbol and its marker can touch lies within these bounds around the anchor.
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// Rounding x + s may differ from x plus the rounded s by one pixel; the bounds allow two.
constexpr int BOUNDS_SLACK = 2;

std::vector<ScaledSymbol>& scaled_symbols() {
  static std::vector<ScaledSymbol> symbols(SYMBOL_CODE_LIMIT);
  return symbols;
}

ScaledCall scale_primitive(const SymbolPrimitive& p, double w, double h) {
  ScaledCall c;
  switch (p.kind) {
    case SymbolPrimitiveKind::LINE: c.kind = SymbolCallKind::LINE; break;
    case SymbolPrimitiveKind::CIRCLE: c.kind = SymbolCallKind::CIRCLE; break;
    case SymbolPrimitiveKind::BOX: c.kind = SymbolCallKind::BOX; break;
    case SymbolPrimitiveKind::ERASE: c.kind = SymbolCallKind::ERASE; break;
    case SymbolPrimitiveKind::MODE:
      c.kind = SymbolCallKind::MODE;
      c.mode = p.mode;
      return c;
  }
  c.arg_count = p.arg_count;
  for (int i = 0; i < p.arg_count; ++i) {
    c.axis[i] = p.args[i].axis;
    c.scaled[i] = symbol_expr_scaled_part(p.args[i], w, h);
  }
  return c;
}

ScaledCall scale_pixel(const SymbolExpr& px, const SymbolExpr& py, double w, double h) {
  ScaledCall c;
  c.kind = SymbolCallKind::PIXEL;
  c.arg_count = 2;
  c.axis = {px.axis, py.axis, 0, 0};
  c.scaled = {symbol_expr_scaled_part(px, w, h), symbol_expr_scaled_part(py, w, h), 0, 0};
  return c;
}

int argument(const ScaledCall& c, int i, int x, int y) {
  const char axis = c.axis[i];
  if (axis == 'x') return round_half_even(static_cast<double>(x) + c.scaled[i]);
  if (axis == 'y') return round_half_even(static_cast<double>(y) + c.scaled[i]);
  return round_half_even(c.scaled[i]);
}

SymbolCall at_anchor(const ScaledCall& c, int x, int y) {
  SymbolCall call;
  call.kind = c.kind;
  if (c.kind == SymbolCallKind::MODE) {
    call.args[0] = c.mode;
    return call;
  }
  for (int i = 0; i < c.arg_count; ++i) call.args[i] = argument(c, i, x, y);
  return call;
}

// Widens the bounds by the pixels a call at anchor (0, 0) can touch.
void widen_bounds(ScaledSymbol& s, const SymbolCall& c) {
  auto take = [&s](std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
    auto clip = [](std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN / 4, INT_MAX / 4)); };
    s.left = std::min(s.left, clip(std::min(x1, x2)));
    s.right = std::max(s.right, clip(std::max(x1, x2)));
    s.top = std::min(s.top, clip(std::min(y1, y2)));
    s.bottom = std::max(s.bottom, clip(std::max(y1, y2)));
  };
  const auto& a = c.args;
  switch (c.kind) {
    case SymbolCallKind::LINE: take(a[0], a[1], a[2], a[3]); break;
    case SymbolCallKind::CIRCLE: {
      const std::int64_t r = std::abs(std::int64_t{a[2]});
      take(a[0] - r, a[1] - r, a[0] + r, a[1] + r);
      break;
    }
    case SymbolCallKind::BOX:
    case SymbolCallKind::ERASE:
      take(a[0], a[1], std::int64_t{a[0]} + a[2] - 1, std::int64_t{a[1]} + a[3] - 1);
      break;
    case SymbolCallKind::PIXEL: take(a[0], a[1], a[0], a[1]); break;
    case SymbolCallKind::MODE: break;
  }
}

// The symbol of a code scaled to the current footprint, or nullptr when the code has none.
const ScaledSymbol* scaled_symbol(int code) {
  const SymbolLibrary& lib = symbol_library();
  if (code <= 0 || code >= SYMBOL_CODE_LIMIT) return nullptr;
  const SymbolRows& rows = lib.rows_by_code[code];
  if (rows.empty()) return nullptr;
  ScaledSymbol& s = scaled_symbols()[code];
  const double w = footprint_width_px;
  const double h = footprint_height_px;
  if (s.w == w && s.h == h) return &s;

  s = ScaledSymbol{};
  s.w = w;
  s.h = h;
  s.calls.reserve(rows.size());
  for (const SymbolPrimitive& p : rows) {
    s.calls.push_back(scale_primitive(p, w, h));
    if (p.kind == SymbolPrimitiveKind::MODE) s.last_mode = p.mode;
  }
  const int marker = lib.marker_by_code[code];
  if (marker >= 0) {
    const DataMarker& m = lib.markers[marker];
    for (const SymbolExpr& px : m.x) s.marker.push_back(scale_pixel(px, m.y, w, h));
  }
  for (const auto* list : {&s.calls, &s.marker})
    for (const ScaledCall& c : *list) widen_bounds(s, at_anchor(c, 0, 0));
  s.left -= BOUNDS_SLACK;
  s.top -= BOUNDS_SLACK;
  s.right += BOUNDS_SLACK;
  s.bottom += BOUNDS_SLACK;
  return &s;
}

void perform(const SymbolCall& c) {
  switch (c.kind) {
    case SymbolCallKind::LINE: draw_line(c.args[0], c.args[1], c.args[2], c.args[3]); break;
    case SymbolCallKind::CIRCLE: draw_circle(c.args[0], c.args[1], c.args[2]); break;
    case SymbolCallKind::BOX: draw_box(c.args[0], c.args[1], c.args[2], c.args[3]); break;
    case SymbolCallKind::ERASE:
      draw_box_colour(c.args[0], c.args[1], c.args[2], c.args[3], colour_compose(0, 0, 0));
      break;
    case SymbolCallKind::MODE: draw_set_mode(c.args[0]); break;
    case SymbolCallKind::PIXEL: draw_pixel(c.args[0], c.args[1]); break;
  }
}

// Evaluates the symbol of current_code and its marker, handing each call to `sink`.
template <typename Sink>
void walk_symbol(const ScaledSymbol& s, int x, int y, std::string_view data_state_text, Sink&& sink) {
  for (const ScaledCall& c : s.calls) sink(at_anchor(c, x, y));
  if (data_state_text != KEY_WITH_DATA) return;
  for (const ScaledCall& c : s.marker) sink(at_anchor(c, x, y));
}

}  // namespace

int draw_component_symbol(int x, int y, std::string_view data_state_text) {
  const ScaledSymbol* s = scaled_symbol(current_code);
  if (s == nullptr) return 0;
  if (!draw_area_visible(static_cast<int>(std::clamp<std::int64_t>(std::int64_t{x} + s->left, INT_MIN, INT_MAX)),
                         static_cast<int>(std::clamp<std::int64_t>(std::int64_t{y} + s->top, INT_MIN, INT_MAX)),
                         s->right - s->left + 1, s->bottom - s->top + 1)) {
    // Nothing of it would show; only the mode it leaves set is kept.
    if (s->last_mode >= 0) draw_set_mode(s->last_mode);
    return 0;
  }
  walk_symbol(*s, x, y, data_state_text, [](const SymbolCall& c) { perform(c); });
  return 0;
}

std::vector<SymbolCall> symbol_calls(int x, int y, std::string_view data_state_text) {
  std::vector<SymbolCall> out;
  if (const ScaledSymbol* s = scaled_symbol(current_code))
    walk_symbol(*s, x, y, data_state_text, [&out](const SymbolCall& c) { out.push_back(c); });
  return out;
}

const std::vector<int>& symbol_codes() { return symbol_library().codes; }

}  // namespace veskaro
