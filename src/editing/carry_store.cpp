// The carry store: which fields travel with a moved component by the carry mode, the four copies
// and the emptying of the store, the carried-marker rule and the data state of a component.
#include <span>
#include <string>

#include "app/model/keys.h"
#include "app/model/model.h"
#include "app/settings.h"
#include "editing/editing.h"

namespace veskaro {

namespace {

constexpr std::array<int, 8> STATIC_CARRY_FIELDS = {0, 1, 7, 8, 13, 15, 16, 60};

// The fields that travel in the current carry mode (none for an unknown mode).
std::span<const int> carried_fields() {
  if (carry_mode == KEY_STATIC_DATA) return STATIC_CARRY_FIELDS;
  if (carry_mode == KEY_STATIC_AND_DYNAMIC_DATA) return TRANSFER_FIELDS;
  return {};
}

void copy_fields(const ComponentStore& from, int fx, int fy, ComponentStore& to, int tx, int ty) {
  for (int k : carried_fields()) to.set(tx, ty, k, from.get(fx, fy, k));
}

// True when the block cell (i, j) is a cell of the carry store and of the block grid.
bool block_cell_in_store(int i, int j) { return i >= 1 && i <= GRID_MAX && j >= 1 && j <= GRID_MAX; }

}  // namespace

int copy_component_data_to_carry_buffer(int x, int y) {
  copy_fields(component_data, x, y, transfer_store, 1, 1);
  return 0;
}

int copy_carry_buffer_to_component(int x, int y) {
  copy_fields(transfer_store, 1, 1, component_data, x, y);
  return 0;
}

int copy_block_data_to_carry_buffer(int x, int y, int w, int h) {
  for (int j = 1; j <= h; ++j)
    for (int i = 1; i <= w; ++i) {
      const int cx = x + i - 1;
      const int cy = y + j - 1;
      if (!cell_on_grid(cx, cy) || !block_cell_in_store(i, j)) continue;
      copy_fields(component_data, cx, cy, transfer_store, i, j);
    }
  return 0;
}

int copy_carry_buffer_to_block(int x, int y, int w, int h) {
  // The cells that receive a component of the block: first all are emptied, then filled, so that
  // the records of the block never mix with what the cells held.
  auto receives = [&](int i, int j) {
    return block_cell_in_store(i, j) && block_code_grid[i][j] > 0 && cell_on_grid(x + i - 1, y + j - 1);
  };
  for (int i = 1; i <= w; ++i)
    for (int j = 1; j <= h; ++j)
      if (receives(i, j)) component_data.clear_cell(x + i - 1, y + j - 1);
  for (int i = 1; i <= w; ++i)
    for (int j = 1; j <= h; ++j)
      if (receives(i, j)) copy_fields(transfer_store, i, j, component_data, x + i - 1, y + j - 1);
  return 0;
}

int clear_carry_buffer() {
  transfer_store.clear_cell(1, 1);
  return 0;
}

int update_data_state(int x, int y) {
  if (!cell_on_grid(x, y)) return 0;
  constexpr std::uint64_t STATIC_BITS = field_bits(STATIC_FIELDS);
  constexpr std::uint64_t DYNAMIC_BITS = field_bits(DYNAMIC_FIELDS);
  const ComponentRecord* record = component_data.find(x, y);
  const bool has_static = record && record->holds_any(STATIC_BITS);
  const bool has_dynamic = record && record->holds_any(DYNAMIC_BITS);
  std::string_view state;
  if (has_static && has_dynamic)
    state = KEY_STATIC_AND_DYNAMIC_DATA;
  else if (has_static)
    state = KEY_STATIC_DATA;
  else if (has_dynamic)
    state = KEY_DYNAMIC_DATA;
  component_data.set(x, y, FIELD_DATA_STATE, state);
  return 0;
}

std::string carried_marker_text(const std::string& data_state) {
  const bool static_kind = data_state == KEY_STATIC_DATA || data_state == KEY_STATIC_AND_DYNAMIC_DATA;
  const bool dynamic_kind = data_state == KEY_DYNAMIC_DATA;
  bool marked = false;
  if (carry_mode == KEY_STATIC_DATA) marked = static_kind;
  if (carry_mode == KEY_STATIC_AND_DYNAMIC_DATA) marked = static_kind || dynamic_kind;
  return marked ? std::string(KEY_WITH_DATA) : std::string();
}

}  // namespace veskaro
