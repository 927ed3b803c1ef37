#pragma once
// The symbol of every component code and the data-marker positions, built once from the rows in
// symbol_tables.cpp. The renderer (symbol_renderer.cpp) walks them; nothing else writes them.

#include <array>
#include <vector>

#include "view/symbol_expr.h"

namespace veskaro {

// Codes 0..SYMBOL_CODE_LIMIT - 1 may carry a symbol; every other number draws nothing.
constexpr int SYMBOL_CODE_LIMIT = 700;

// The three pixels of a data marker: three x expressions on one y expression.
struct DataMarker {
  std::array<SymbolExpr, 3> x{};
  SymbolExpr y{};
};

struct SymbolLibrary {
  // The rows of each code in drawing order; empty for a code without a symbol.
  std::vector<SymbolRows> rows_by_code;
  // Index into markers for each code, -1 for a code without a marker.
  std::vector<int> marker_by_code;
  std::vector<DataMarker> markers;
  // The codes that have a symbol, ascending.
  std::vector<int> codes;
};

// The library, built on first use.
const SymbolLibrary& symbol_library();

// Builds the library from the tables (symbol_tables.cpp).
SymbolLibrary build_symbol_library();

}  // namespace veskaro
