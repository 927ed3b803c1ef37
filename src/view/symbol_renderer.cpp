// The symbol renderer: walks the rows of current_code, evaluates each argument from x, y and
// the footprint extent, rounds it once (halves to even) and hands it to the drawing facility.
#include <cassert>

#include "app/model/keys.h"
#include "app/model/model.h"
#include "platform/platform.h"
#include "view/symbol_library.h"
#include "view/view.h"

namespace veskaro {

namespace {

int rounded(const SymbolExpr& e, int x, int y, double w, double h) {
  return round_half_even(evaluate_symbol_expr(e, x, y, w, h));
}

// The rows of a code, or nullptr when it has no symbol.
const SymbolRows* rows_of(int code) {
  const SymbolLibrary& lib = symbol_library();
  if (code <= 0 || code >= SYMBOL_CODE_LIMIT) return nullptr;
  const SymbolRows& r = lib.rows_by_code[code];
  return r.empty() ? nullptr : &r;
}

const DataMarker* marker_of(int code) {
  const SymbolLibrary& lib = symbol_library();
  if (code <= 0 || code >= SYMBOL_CODE_LIMIT) return nullptr;
  const int i = lib.marker_by_code[code];
  return i < 0 ? nullptr : &lib.markers[i];
}

SymbolCall evaluate_primitive(const SymbolPrimitive& p, int x, int y, double w, double h) {
  SymbolCall c;
  switch (p.kind) {
    case SymbolPrimitiveKind::LINE: c.kind = SymbolCallKind::LINE; break;
    case SymbolPrimitiveKind::CIRCLE: c.kind = SymbolCallKind::CIRCLE; break;
    case SymbolPrimitiveKind::BOX: c.kind = SymbolCallKind::BOX; break;
    case SymbolPrimitiveKind::ERASE: c.kind = SymbolCallKind::ERASE; break;
    case SymbolPrimitiveKind::MODE:
      c.kind = SymbolCallKind::MODE;
      c.args[0] = p.mode;
      return c;
  }
  for (int i = 0; i < p.arg_count; ++i) c.args[i] = rounded(p.args[i], x, y, w, h);
  return c;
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
void walk_symbol(int x, int y, std::string_view data_state_text, Sink&& sink) {
  const int code = current_code;
  const SymbolRows* rows = rows_of(code);
  if (rows == nullptr) return;
  const double w = footprint_width_px;
  const double h = footprint_height_px;
  for (const SymbolPrimitive& p : *rows) sink(evaluate_primitive(p, x, y, w, h));
  if (data_state_text != KEY_WITH_DATA) return;
  const DataMarker* m = marker_of(code);
  if (m == nullptr) return;
  const int py = rounded(m->y, x, y, w, h);
  for (const SymbolExpr& px : m->x) {
    SymbolCall c;
    c.kind = SymbolCallKind::PIXEL;
    c.args = {rounded(px, x, y, w, h), py, 0, 0};
    sink(c);
  }
}

}  // namespace

int draw_component_symbol(int x, int y, std::string_view data_state_text) {
  walk_symbol(x, y, data_state_text, [](const SymbolCall& c) { perform(c); });
  return 0;
}

std::vector<SymbolCall> symbol_calls(int x, int y, std::string_view data_state_text) {
  std::vector<SymbolCall> out;
  walk_symbol(x, y, data_state_text, [&out](const SymbolCall& c) { out.push_back(c); });
  return out;
}

bool component_has_symbol(int code) { return rows_of(code) != nullptr; }

const std::vector<int>& symbol_codes() { return symbol_library().codes; }

}  // namespace veskaro
