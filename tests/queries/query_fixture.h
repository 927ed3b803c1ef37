#pragma once
// Small sheets for the line-query tests: cell lists as in the topology tests, with values and
// recorded flow directions written straight into the model.

#include <string>
#include <string_view>
#include <vector>

#include "app/model/model.h"
#include "topology/sheet_fixture.h"

namespace veskaro {

struct Value {
  int x, y, k;
  std::string_view text;
};

struct Flow {
  int x, y;
  std::string_view direction;
};

// A fresh sheet with these components, values and recorded flow directions; the clicked cell is
// (0, 0) unless a test sets it.
inline void load_query_sheet(const std::vector<Cell>& cells, const std::vector<Value>& values = {},
                             const std::vector<Flow>& flows = {}) {
  load_sheet(cells);
  for (const Value& v : values) component_data.set(v.x, v.y, v.k, v.text);
  for (const Flow& f : flows) cell_flow_direction[f.x][f.y] = f.direction;
}

// The register as one value, for comparisons.
struct Found {
  std::string text;
  int x, y;
  bool operator==(const Found&) const = default;
};
inline Found found() { return {result_text, found_x, found_y}; }
inline void PrintTo(const Found& f, std::ostream* os) { *os << "\"" << f.text << "\" at (" << f.x << ", " << f.y << ")"; }

}  // namespace veskaro
