// The program-wide state and its two lookups.
#include "app/model/model.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "app/model/keys.h"

namespace veskaro {

// ---------------------------------------------------------------------------------------------
// Scalars
// ---------------------------------------------------------------------------------------------

float cell_size_px = 0;
float footprint_width_px = 0;
float footprint_height_px = 0;
std::int16_t scroll_x = 0;
std::int16_t scroll_y = 0;
std::int16_t window_inner_width = 0;
std::int16_t window_inner_height = 0;
float pan_offset_x = 0;
float pan_offset_y = 0;
std::int16_t current_code = 0;
std::int16_t current_cell_x = 0;
std::int16_t current_cell_y = 0;
std::int32_t event_code = 0;

std::string main_window_title;
std::string sheet_unsaved;
// Sets the exact key text rather than a flag, because the unsaved state is a string that other
// code compares against KEY_SHEET_UNSAVED.
void mark_sheet_unsaved() { sheet_unsaved = std::string(KEY_SHEET_UNSAVED); }
std::string selection_exists;
std::string sheet_test_state;
std::string undo_state;
std::string redo_state;
std::string data_window_changed;
std::string resize_pending;
std::string picked_from_sheet;
std::string carried_data_state;
std::string prefs_load_result;
std::string program_path;
std::string program_directory;
std::string start_argument;
std::string flowsheet_path;
std::string last_used_directory;

std::string result_text;
std::int16_t found_code = 0;
std::int16_t found_x = 0;
std::int16_t found_y = 0;
std::string found_pressure_kind;

std::int16_t walk_x = 0;
std::int16_t walk_y = 0;
std::string walk_direction;

std::int16_t data_window_field = 0;

// ---------------------------------------------------------------------------------------------
// Arrays
// ---------------------------------------------------------------------------------------------

std::vector<std::string> field_labels;
std::vector<std::string> component_names;
// Holds one component code per cell. A cell inside a multi-cell footprint holds base plus its
// row-major offset, which find_component_anchor turns back into the anchor.
CellGrid flow_sheet_grid{};
CellMarkLayer port_mark_top;
CellMarkLayer port_mark_right;
CellMarkLayer port_mark_left;
CellMarkLayer port_mark_bottom;
CellMarkLayer cell_flow_direction;
CellMarkLayer tee_flow_top;
CellMarkLayer tee_flow_right;
CellMarkLayer tee_flow_left;
CellMarkLayer tee_flow_bottom;
CellMarkLayer visited_marks;
CellGrid block_code_grid{};
ComponentStore transfer_store;
ComponentStore component_data;

std::array<std::int16_t, HISTORY_SLOTS> history_x{};
std::array<std::int16_t, HISTORY_SLOTS> history_y{};
std::array<std::int16_t, HISTORY_SLOTS> history_field{};
std::array<std::int16_t, HISTORY_SLOTS> history_old_code{};
std::array<std::int16_t, HISTORY_SLOTS> history_new_code{};
JournalRecords history_data_before;
JournalRecords history_data_after;
std::array<std::string, HISTORY_SLOTS> history_continuation;
std::array<std::string, HISTORY_SLOTS> history_kind;

std::array<std::string, SNAPSHOT_SLOTS> data_window_snapshot;
std::array<std::array<float, 7>, 58> saturated_steam_table{};
std::array<std::array<float, 5>, 21> liquid_water_table{};
std::array<std::array<std::string, MEDIUM_SLOTS>, MEDIUM_SLOTS> medium_names;

// ---------------------------------------------------------------------------------------------
// ComponentRecord and RecordSlots
// ---------------------------------------------------------------------------------------------

const std::string& ComponentRecord::empty_text() {
  // A function-local static, so the reference that the out-of-range lookups return stays valid for
  // the whole run.
  static const std::string empty;
  return empty;
}

// Field k's text sits at texts_[rank(k)], in field order among the held texts. Spare strings
// behind the rank(FIELD_COUNT) held ones keep their memory for later fields.
void ComponentRecord::set_in_place(int k, std::string_view value) {
  assert(k >= 0 && k < FIELD_COUNT);
  // The held mask is one 64-bit word with one bit per field, so the shift needs k below 64.
  const std::uint64_t bit = std::uint64_t{1} << k;
  const auto at = static_cast<std::size_t>(rank(k));
  if ((held_ & bit) != 0) {
    if (!value.empty()) {
      texts_[at].assign(value);
      return;
    }
    // The text moves behind the held ones, keeping its memory.
    const auto first = texts_.begin() + static_cast<std::ptrdiff_t>(at);
    // Example: with fields 2, 5 and 9 held, texts are [t2, t5, t9, spare]. Clearing 5 (at = 1)
    // rotates it to [t2, t9, t5, spare]. Once bit 5 is gone, t5 is the first spare.
    std::rotate(first, first + 1, texts_.begin() + rank(FIELD_COUNT));
    held_ &= ~bit;
    return;
  }
  // An empty value for a field that is not held changes nothing and allocates nothing.
  if (value.empty()) return;
  // The first text behind the held ones (a new one when there is none) takes the field's place. A
  // field above every held one, as a reader writes them, takes it without moving any.
  const auto held = (held_ >> k) == 0 ? at : static_cast<std::size_t>(rank(FIELD_COUNT));
  // With no spare left, one empty string is appended to be the new field's slot.
  if (held == texts_.size()) texts_.emplace_back();
  const auto first = texts_.begin() + static_cast<std::ptrdiff_t>(at);
  const auto spare = texts_.begin() + static_cast<std::ptrdiff_t>(held);
  // Example: with fields 2 and 9 held, texts are [t2, t9, spare]. Setting 5 (at = 1, spare at 2)
  // gives [t2, spare, t9], and the value is written at index 1.
  std::rotate(first, spare, spare + 1);
  texts_[at].assign(value);
  // The bit is set last, because every rank above was computed from the old mask.
  held_ |= bit;
}

// Copies only the held texts, so a copy carries none of the other record's spare strings.
ComponentRecord::ComponentRecord(const ComponentRecord& other)
    : held_(other.held_), texts_(other.texts_.begin(), other.texts_.begin() + other.rank(FIELD_COUNT)) {}

ComponentRecord& ComponentRecord::operator=(const ComponentRecord& other) {
  if (this != &other) {
    held_ = other.held_;
    texts_.assign(other.texts_.begin(), other.texts_.begin() + other.rank(FIELD_COUNT));
  }
  return *this;
}

void ComponentRecord::release() {
  // Swapping with an empty vector gives the memory back, unlike a plain clear that keeps the
  // capacity.
  std::vector<std::string>().swap(texts_);
  held_ = 0;
}

void RecordSlots::create_records() { records_.resize(static_cast<std::size_t>(count_)); }

// Held bits are packed 64 to a word. Example: slot 70 is bit 6 of word 1.
void RecordSlots::drop(int i) {
  assert(i >= 0 && i < count_);
  const auto u = static_cast<std::size_t>(i);
  if (!held(u)) return;
  held_[u / 64] &= ~(std::uint64_t{1} << (u % 64));
  records_[u].clear();
}

void RecordSlots::clear() {
  // The records held until now keep their memory for the next ones; those that were not held
  // again since the last clear give theirs back, so that a large sheet is not kept for ever.
  for (std::size_t u = 0; u < records_.size(); ++u) {
    // A held record is emptied and keeps its memory. One that was not held since the last clear
    // and still keeps memory is released.
    if (held(u))
      records_[u].clear();
    else if (records_[u].keeps_memory())
      records_[u].release();
  }
  // Every slot counts as not held afterwards, including those just emptied.
  std::fill(held_.begin(), held_.end(), 0);
}

int RecordSlots::held_count() const {
  int count = 0;
  // Counts the set bits of each word, so the result is the number of held slots.
  for (std::uint64_t bits : held_) count += std::popcount(bits);
  return count;
}

// ---------------------------------------------------------------------------------------------
// ComponentStore
// ---------------------------------------------------------------------------------------------

void ComponentStore::clear_cell(int x, int y) {
  assert(cell_on_grid(x, y));
  slots_.drop(index(x, y));
}

void ComponentStore::clear() { slots_.clear(); }

int ComponentStore::allocated_cells() const { return slots_.held_count(); }

// ---------------------------------------------------------------------------------------------
// JournalRecords
// ---------------------------------------------------------------------------------------------

void JournalRecords::store(int s, const ComponentRecord* fields) {
  assert(s >= 0 && s < HISTORY_DATA_SLOTS);
  for (int k = 0; k < FIELD_COUNT; ++k)
    set(s, k, fields && k != FIELD_SELECTION_MARK ? std::string_view((*fields)[k]) : std::string_view());
  // A step that ended up with no text gives its slot back, so allocated_steps counts only steps
  // holding data.
  drop_if_empty(s);
}

void JournalRecords::drop_if_empty(int s) {
  assert(s >= 0 && s < HISTORY_DATA_SLOTS);
  const ComponentRecord* record = slots_.find(s);
  if (record && record->empty()) slots_.drop(s);
}

void JournalRecords::clear() { slots_.clear(); }

int JournalRecords::allocated_steps() const { return slots_.held_count(); }

// ---------------------------------------------------------------------------------------------
// Field sets and footprints
// ---------------------------------------------------------------------------------------------

namespace {
template <std::size_t N>
bool contains(const std::array<int, N>& set, int k) {
  return std::find(set.begin(), set.end(), k) != set.end();
}

// The footprint codes of the multi-cell families: base, columns, rows.
struct MultiCellFamily {
  int base;
  int columns;
  int rows;
};
// Each family's codes run from base to base + columns*rows - 1 without overlapping another family.
// Example: {181, 5, 3} covers 181 to 195.
constexpr MultiCellFamily MULTI_CELL_FAMILIES[] = {
    {101, 3, 5}, {121, 3, 5}, {151, 3, 5}, {181, 5, 3},
    {201, 3, 3}, {221, 2, 2}, {251, 5, 3}, {281, 3, 5},
};

// Matches base codes only. Every other code, inner footprint codes included, counts as
// single-cell.
const MultiCellFamily* family_of_anchor(int code) {
  for (const auto& f : MULTI_CELL_FAMILIES)
    if (f.base == code) return &f;
  return nullptr;
}

// The family whose footprint codes base + 1 .. base + W*H - 1 contain `code`.
const MultiCellFamily* family_of_inner_cell(int code) {
  for (const auto& f : MULTI_CELL_FAMILIES)
    if (code > f.base && code < f.base + f.columns * f.rows) return &f;
  return nullptr;
}
}  // namespace

bool is_static_field(int k) { return contains(STATIC_FIELDS, k); }
bool is_dynamic_field(int k) { return contains(DYNAMIC_FIELDS, k); }
bool is_transfer_field(int k) { return contains(TRANSFER_FIELDS, k); }

// True only for an anchor code, not for the inner codes of its footprint.
bool is_multi_cell_code(int code) { return family_of_anchor(code) != nullptr; }

// Any code that is not an anchor gives 1, including 0 and inner codes.
int footprint_columns(int code) {
  const auto* f = family_of_anchor(code);
  return f ? f->columns : 1;
}

int footprint_rows(int code) {
  const auto* f = family_of_anchor(code);
  return f ? f->rows : 1;
}

bool footprint_on_grid(int code, int x, int y) {
  // Checks the anchor and the far corner only. Example: code 181 at (x, y) needs (x + 4, y + 2) on
  // the grid.
  return cell_on_grid(x, y) && cell_on_grid(x + footprint_columns(code) - 1, y + footprint_rows(code) - 1);
}

// ---------------------------------------------------------------------------------------------
// Life cycle
// ---------------------------------------------------------------------------------------------

void CellMarkLayer::clear() {
  // A layer whose marks were never created has nothing to clear.
  if (!marks_) return;
  for (auto& column : *marks_)
    for (auto& mark : column) mark.clear();
}

const CellMarkLayer::Column& CellMarkLayer::empty_column() {
  static const Column empty;
  return empty;
}

void clear_mark_layer(CellMarkLayer& layer) { layer.clear(); }

void clear_cell_grid(CellGrid& grid) {
  for (auto& column : grid) column.fill(0);
}

namespace {
// keep_fields leaves history_field as it is. Every other journal array and both data stores are
// emptied.
void clear_journal(bool keep_fields) {
  history_x.fill(0);
  history_y.fill(0);
  if (!keep_fields) history_field.fill(0);
  history_old_code.fill(0);
  history_new_code.fill(0);
  history_data_before.clear();
  history_data_after.clear();
  for (auto& s : history_continuation) s.clear();
  for (auto& s : history_kind) s.clear();
}
}  // namespace

void create_model() {
  cell_size_px = footprint_width_px = footprint_height_px = 0;
  scroll_x = scroll_y = window_inner_width = window_inner_height = 0;
  pan_offset_x = pan_offset_y = 0;
  current_code = current_cell_x = current_cell_y = 0;
  event_code = 0;
  for (std::string* s : {&main_window_title, &sheet_unsaved, &selection_exists, &sheet_test_state, &undo_state,
                         &redo_state, &data_window_changed, &resize_pending, &picked_from_sheet, &carried_data_state,
                         &prefs_load_result, &program_path, &program_directory, &start_argument, &flowsheet_path,
                         &last_used_directory, &result_text, &found_pressure_kind, &walk_direction})
    s->clear();
  found_code = found_x = found_y = 0;
  walk_x = walk_y = 0;
  data_window_field = 0;

  // Fills the fixed slot counts with empty strings, so component_name and field_label find any
  // index below them in range.
  field_labels.assign(FIELD_LABEL_SLOTS, "");
  component_names.assign(COMPONENT_NAME_SLOTS, "");
  clear_cell_grid(flow_sheet_grid);
  for (CellMarkLayer* layer : {&port_mark_top, &port_mark_right, &port_mark_left, &port_mark_bottom,
                               &cell_flow_direction, &tee_flow_top, &tee_flow_right, &tee_flow_left,
                               &tee_flow_bottom, &visited_marks})
    clear_mark_layer(*layer);
  clear_cell_grid(block_code_grid);
  transfer_store.clear();
  component_data.clear();
  clear_journal(false);
  for (auto& s : data_window_snapshot) s.clear();
  for (auto& row : saturated_steam_table) row.fill(0);
  for (auto& row : liquid_water_table) row.fill(0);
  for (auto& row : medium_names)
    for (auto& s : row) s.clear();
}

// Empties only the grid and the journal, keeping history_field. Component data, mark layers and
// block_code_grid stay as they are.
void recreate_grid_and_journal() {
  clear_cell_grid(flow_sheet_grid);
  clear_journal(true);
}

void recreate_component_data() { component_data.clear(); }

// ---------------------------------------------------------------------------------------------
// Lookups
// ---------------------------------------------------------------------------------------------

int set_component_extent(int code) {
  footprint_width_px = cell_size_px * static_cast<float>(footprint_columns(code));
  footprint_height_px = cell_size_px * static_cast<float>(footprint_rows(code));
  return 0;
}

// Leaves its answer in found_code, found_x and found_y, and always returns 0. An off-grid cell
// gives found_code 0 with found_x and found_y still holding the given cell.
int find_component_anchor(int x, int y) {
  found_x = static_cast<std::int16_t>(x);
  found_y = static_cast<std::int16_t>(y);
  if (!cell_on_grid(x, y)) {
    found_code = 0;
    return 0;
  }
  const int c = flow_sheet_grid[x][y];
  if (const auto* f = family_of_inner_cell(c)) {
    // The offset is row-major. Example: code 188 is offset 7 in family 181 with 5 columns, so dy =
    // 1 and dx = 2, and the anchor lies at (x - 2, y - 1).
    const int dy = (c - f->base) / f->columns;
    const int dx = (c - f->base) % f->columns;
    if (!cell_on_grid(x - dx, y - dy)) {
      // A footprint code whose anchor would lie off the grid: treat the cell as empty.
      found_code = 0;
      return 0;
    }
    found_x = static_cast<std::int16_t>(x - dx);
    found_y = static_cast<std::int16_t>(y - dy);
    found_code = static_cast<std::int16_t>(f->base);
    return 0;
  }
  // A single-cell or anchor code is its own answer, at the given cell.
  found_code = static_cast<std::int16_t>(c);
  return 0;
}

const std::string& component_name(int code) {
  // A negative code or one beyond the table gives the shared empty text instead of failing.
  if (code < 0 || code >= static_cast<int>(component_names.size())) return ComponentStore::empty_text();
  return component_names[code];
}

const std::string& field_label(int k) {
  if (k < 0 || k >= static_cast<int>(field_labels.size())) return ComponentStore::empty_text();
  return field_labels[k];
}

const std::string& medium_name(int medium, int state) {
  // Both indices are checked against MEDIUM_SLOTS. Out of range gives the shared empty text.
  if (medium < 0 || medium >= MEDIUM_SLOTS || state < 0 || state >= MEDIUM_SLOTS) return ComponentStore::empty_text();
  return medium_names[medium][state];
}

const std::string& medium_name(const std::string& medium, const std::string& state) {
  auto digit = [](const std::string& s) {
    // Only one or two decimal digits are accepted. Example: "1" and "5" read medium_names[1][5],
    // while "", "123" or "1a" give -1 and so the empty text.
    if (s.empty() || s.size() > 2) return -1;
    int v = 0;
    for (char c : s) {
      if (c < '0' || c > '9') return -1;
      v = v * 10 + (c - '0');
    }
    return v;
  };
  return medium_name(digit(medium), digit(state));
}

int round_half_even_outside_int(double value) {
  // NaN and infinities give 0.
  if (!std::isfinite(value)) return 0;
  // Under the default rounding mode, ties go to the even neighbour. Example: 2.5 gives 2 and 3.5
  // gives 4.
  const double r = std::nearbyint(value);
  // Values beyond the int range are clamped to its ends. Example: 1e10 gives 2147483647.
  if (r >= 2147483647.0) return 2147483647;
  if (r <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(r);
}

}  // namespace veskaro
