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

// The values of `base` followed by those of `more`.
inline std::vector<Value> with(std::vector<Value> base, const std::vector<Value>& more) {
  base.insert(base.end(), more.begin(), more.end());
  return base;
}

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

// A horizontal line flowing right from an inlet at (10,10) to an outlet at (16,10); `middle` at
// (12,10) and `second` at (14,10), pipes between.
inline void load_line(int middle, int second = 501, const std::vector<Value>& values = {}) {
  load_query_sheet({{10, 10, 611}, {11, 10, 501}, {12, 10, middle}, {13, 10, 501}, {14, 10, second},
                    {15, 10, 501}, {16, 10, 621}},
                   values);
  for (int x = 10; x <= 16; ++x) cell_flow_direction[x][10] = DIR_RIGHT;
}

// A vertical line flowing down: inlet (21,17), pipes (21,18), (21,19), the evaporator/condenser
// anchored at (20,20), pipe (21,25), heater (21,26), pipe (21,27), outlet (21,28).
inline void load_evaporator_line(const std::vector<Value>& values = {}) {
  load_query_sheet({{21, 17, 612}, {21, 18, 502}, {21, 19, 502}, {20, 20, 151}, {21, 25, 502}, {21, 26, 235},
                    {21, 27, 502}, {21, 28, 622}},
                   values);
  for (int y = 17; y <= 28; ++y) cell_flow_direction[21][y] = DIR_DOWN;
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
