// The two editing routines the load checks call, reduced to their effect on the model. The
// removal finds the anchor from the cell's code without any guard, as the editor does, and
// indexes with bounds checks: a footprint code whose anchor lies off the grid ends the run.
#include <array>

#include "app/model/model.h"
#include "editing/editing.h"

namespace veskaro {

namespace {
struct Family {
  int base;
  int columns;
  int rows;
};
constexpr Family FAMILIES[] = {{101, 3, 5}, {121, 3, 5}, {151, 3, 5}, {181, 5, 3},
                               {201, 3, 3}, {221, 2, 2}, {251, 5, 3}, {281, 3, 5}};
}  // namespace

int delete_component_at(int x, int y) {
  const int code = flow_sheet_grid.at(x).at(y);
  for (const Family& f : FAMILIES) {
    if (code >= f.base && code < f.base + f.columns * f.rows) {
      const int ax = x - (code - f.base) % f.columns;
      const int ay = y - (code - f.base) / f.columns;
      for (int dy = 0; dy < f.rows; ++dy)
        for (int dx = 0; dx < f.columns; ++dx) flow_sheet_grid.at(ax + dx).at(ay + dy) = 0;
      component_data.clear_cell(ax, ay);
      return 0;
    }
  }
  if ((code >= 231 && code <= 245) || (code >= 300 && code <= 800)) {
    flow_sheet_grid.at(x).at(y) = 0;
    component_data.clear_cell(x, y);
  }
  return 0;
}

int update_data_state(int x, int y) {
  bool with_static = false;
  bool with_dynamic = false;
  for (int k : STATIC_FIELDS) with_static = with_static || !component_data.get(x, y, k).empty();
  for (int k : DYNAMIC_FIELDS) with_dynamic = with_dynamic || !component_data.get(x, y, k).empty();
  const std::string_view state = with_static && with_dynamic ? KEY_STATIC_AND_DYNAMIC_DATA
                                 : with_static               ? KEY_STATIC_DATA
                                 : with_dynamic              ? KEY_DYNAMIC_DATA
                                                             : std::string_view();
  component_data.set(x, y, FIELD_DATA_STATE, state);
  return 0;
}

}  // namespace veskaro
