#pragma once
// The flow-sheet model: the program-wide state that every subsystem reads and writes directly.
// The grid of component codes, the component data, the ten per-cell mark layers, the block
// buffer and the carry store, the undo/redo journal, the language and property tables, the
// shared registers and the scalars of the view and of the shell.
//
// Everything here lives for the whole run. create_model() brings it into being at start-up;
// the grid, journal and component data are re-created empty by New and by delete-all-data.

#include <array>
#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/model/keys.h"

namespace veskaro {

// ---------------------------------------------------------------------------------------------
// Extents
// ---------------------------------------------------------------------------------------------

constexpr int GRID_SIZE = 201;         // cells 0..200 in each direction
constexpr int GRID_MAX = GRID_SIZE - 1;
constexpr int FIELD_COUNT = 61;        // fields 0..60 of a component
constexpr int HISTORY_RING = 4096;     // journal steps 1..4096 in a ring
constexpr int HISTORY_SLOTS = 4098;    // per-step arrays 0..4097
constexpr int HISTORY_DATA_SLOTS = 4097;  // history_data_before/after: steps 0..4096
constexpr int FIELD_LABEL_SLOTS = 33;      // field_labels 0..32
constexpr int COMPONENT_NAME_SLOTS = 1001; // component_names 0..1000
constexpr int MEDIUM_SLOTS = 11;           // medium_names [0..10][0..10]
constexpr int SNAPSHOT_SLOTS = 62;         // data_window_snapshot 0..61

// The one check that a cell lies on the grid. Every cell computed from outside input, a mouse
// position or a footprint offset goes through it before it indexes the model.
constexpr bool cell_on_grid(int x, int y) { return x >= 0 && x <= GRID_MAX && y >= 0 && y <= GRID_MAX; }

// ---------------------------------------------------------------------------------------------
// Component codes and fields
// ---------------------------------------------------------------------------------------------

using ComponentCode = std::int16_t;

// Fields of a component record (ComponentField).
enum ComponentField : int {
  FIELD_ITEM_NUMBER = 0,
  FIELD_NOMINAL_DIAMETER = 1,
  FIELD_PRESSURE = 2,
  FIELD_TEMPERATURE = 3,
  FIELD_VOLUME_FLOW = 4,
  FIELD_MASS_FLOW = 5,
  FIELD_VELOCITY = 6,
  FIELD_KV = 7,
  FIELD_PIPE_LENGTH = 8,
  FIELD_DENSITY = 9,
  FIELD_HEAT_TRANSFER_COEFFICIENT = 10,
  FIELD_KINEMATIC_VISCOSITY = 11,
  FIELD_DYNAMIC_VISCOSITY = 12,
  FIELD_HEAT_TRANSFER_AREA = 13,
  FIELD_HEAT_DUTY = 14,
  FIELD_ZETA = 15,
  FIELD_PIPE_ROUGHNESS = 16,
  FIELD_ADIABATIC_EXPONENT = 17,
  FIELD_SPECIFIC_HEAT = 18,
  FIELD_STANDARD_DENSITY = 19,
  FIELD_HEAT_OF_EVAPORATION = 20,
  FIELD_INLET_PRESSURE = 21,
  FIELD_OUTLET_PRESSURE = 22,
  FIELD_MOLAR_HEAT_CAPACITY = 23,
  FIELD_INLET_VOLUME_FLOW = 24,
  FIELD_OUTLET_VOLUME_FLOW = 25,
  FIELD_TRAP_INLET_PRESSURE = 26,
  FIELD_TRAP_OUTLET_PRESSURE = 27,
  FIELD_VDW_A = 28,
  FIELD_VDW_B = 29,
  FIELD_MEDIUM = 30,
  FIELD_STATE = 31,
  FIELD_TEMPERATURE_DIRECTION = 33,
  FIELD_EVAPORATOR_CONDENSER_MODE = 34,
  FIELD_SPARE_41 = 41,
  FIELD_SPARE_42 = 42,
  FIELD_SPARE_43 = 43,
  FIELD_SPARE_44 = 44,
  FIELD_SPARE_45 = 45,
  FIELD_SPARE_46 = 46,
  FIELD_SPARE_47 = 47,
  FIELD_SELECTION_MARK = 50,
  FIELD_DATA_STATE = 60,
};

// The field sets that decide the data state and what travels with a moved component.
constexpr std::array<int, 7> STATIC_FIELDS = {0, 1, 7, 8, 13, 15, 16};
constexpr std::array<int, 25> DYNAMIC_FIELDS = {2,  3,  4,  5,  6,  9,  10, 11, 12, 14, 17, 18, 19,
                                                20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
constexpr std::array<int, 42> TRANSFER_FIELDS = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                                 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                                                 28, 29, 30, 31, 33, 34, 41, 42, 43, 44, 45, 46, 47, 60};

// The bits of a field set, for ComponentRecord::holds_any.
template <std::size_t N>
constexpr std::uint64_t field_bits(const std::array<int, N>& fields) {
  std::uint64_t bits = 0;
  for (int k : fields) bits |= std::uint64_t{1} << k;
  return bits;
}

bool is_static_field(int k);
bool is_dynamic_field(int k);
bool is_transfer_field(int k);

// The anchor codes of the multi-cell families.
constexpr std::array<ComponentCode, 8> MULTI_CELL_CODES = {101, 121, 151, 181, 201, 221, 251, 281};
// True for the anchor code of a multi-cell component.
bool is_multi_cell_code(int code);
// Footprint of a code in cells (1 x 1 for every code that is not a multi-cell anchor).
int footprint_columns(int code);
int footprint_rows(int code);
// True when the whole footprint of `code` anchored at (x, y) lies on the grid.
bool footprint_on_grid(int code, int x, int y);

// ---------------------------------------------------------------------------------------------
// Grids, mark layers and stores
// ---------------------------------------------------------------------------------------------

// 201 x 201 component codes, indexed [x][y].
using CellGrid = std::array<std::array<ComponentCode, GRID_SIZE>, GRID_SIZE>;

// The text fields 0..60 of one component. Only the fields that hold a text take memory (a sheet
// that fills the grid has tens of thousands of components with a few fields each); a field never
// written, or emptied, reads as "". A text no longer held keeps its memory for the fields written
// next, so that reading a sheet over the one before allocates nothing.
class ComponentRecord {
 public:
  ComponentRecord() = default;
  // A copy holds the same texts (and none of the memory kept for others).
  ComponentRecord(const ComponentRecord& other);
  ComponentRecord& operator=(const ComponentRecord& other);
  ComponentRecord(ComponentRecord&&) noexcept = default;
  ComponentRecord& operator=(ComponentRecord&&) noexcept = default;

  // Field k; "" when it holds no text.
  const std::string& operator[](int k) const {
    assert(k >= 0 && k < FIELD_COUNT);
    if (((held_ >> k) & 1) == 0) return empty_text();
    return texts_[static_cast<std::size_t>(rank(k))];
  }
  // Writes field k; "" empties it.
  void set(int k, std::string_view value) {
    assert(k >= 0 && k < FIELD_COUNT);
    // The usual writes first: a field that holds a text, and a field above every held one with an
    // emptied text to take (as a reader writes a record's fields in turn).
    const std::uint64_t bit = std::uint64_t{1} << k;
    if (!value.empty() && ((held_ & bit) != 0 || (held_ >> k) == 0)) {
      const auto at = static_cast<std::size_t>(rank(k));
      if (at < texts_.size()) {
        texts_[at].assign(value);
        held_ |= bit;
        return;
      }
    }
    set_in_place(k, value);
  }
  // True when no field holds a text.
  bool empty() const { return held_ == 0; }
  // True when one of the fields whose bits `fields` has set holds a text.
  bool holds_any(std::uint64_t fields) const { return (held_ & fields) != 0; }
  // Empties every field; the memory of the texts is kept for the next ones.
  void clear() { held_ = 0; }
  // Empties every field and gives the memory of the texts back.
  void release();
  // True when the record keeps memory for texts.
  bool keeps_memory() const { return texts_.capacity() != 0; }

  static const std::string& empty_text();

 private:
  void set_in_place(int k, std::string_view value);
  // How many fields below k hold a text: the place of field k's text.
  int rank(int k) const {
    std::uint64_t below = held_ & ((std::uint64_t{1} << k) - 1);
    // The bits counted in parallel (the build targets processors without a count instruction).
    below = below - ((below >> 1) & 0x5555555555555555u);
    below = (below & 0x3333333333333333u) + ((below >> 2) & 0x3333333333333333u);
    below = (below + (below >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<int>((below * 0x0101010101010101u) >> 56);
  }
  std::uint64_t held_ = 0;         // bit k: field k holds a text
  std::vector<std::string> texts_;  // the texts of the held fields by ascending k, then ones kept for reuse
};

// Records by number, each held from its first write until it is dropped. All records are created
// with the first write; a dropped record keeps the memory of its texts for the next one held at
// its number, and gives it back when it is not held again before the next clear().
class RecordSlots {
 public:
  explicit RecordSlots(int count) : count_(count), held_(static_cast<std::size_t>((count + 63) / 64)) {}
  RecordSlots(const RecordSlots&) = delete;
  RecordSlots& operator=(const RecordSlots&) = delete;
  // The record at i, or nullptr when none is held there.
  const ComponentRecord* find(int i) const {
    assert(i >= 0 && i < count_);
    const auto u = static_cast<std::size_t>(i);
    return held(u) ? &records_[u] : nullptr;
  }
  // Field k of the record at i; "" when none is held there.
  const std::string& text(int i, int k) const {
    assert(k >= 0 && k < FIELD_COUNT);
    const ComponentRecord* r = find(i);
    return r ? (*r)[k] : ComponentRecord::empty_text();
  }
  // Writes field k of the record at i, holding it from now on. Writing "" where no record is held
  // holds none.
  void set_text(int i, int k, std::string_view value) {
    assert(i >= 0 && i < count_ && k >= 0 && k < FIELD_COUNT);
    if (value.empty() && !held(static_cast<std::size_t>(i))) return;
    hold(i).set(k, value);
  }
  // The record at i, held from now on.
  ComponentRecord& hold(int i) {
    assert(i >= 0 && i < count_);
    if (records_.empty()) create_records();
    const auto u = static_cast<std::size_t>(i);
    held_[u / 64] |= std::uint64_t{1} << (u % 64);
    return records_[u];
  }
  // Empties the record at i; it is no longer held.
  void drop(int i);
  // Drops every record.
  void clear();
  // Number of records held.
  int held_count() const;

 private:
  void create_records();
  bool held(std::size_t u) const { return ((held_[u / 64] >> (u % 64)) & 1) != 0; }
  int count_;
  std::vector<std::uint64_t> held_;       // bit i: a record is held at i
  std::vector<ComponentRecord> records_;  // count_ records from the first hold() on
};

// 201 x 201 text marks, indexed [x][y]; "" is no mark. Only the walks and checks of a calculation
// use the layers, so a layer takes its memory when it is first indexed for writing; until then
// every mark reads as "".
class CellMarkLayer {
 public:
  using Column = std::array<std::string, GRID_SIZE>;
  CellMarkLayer() = default;
  CellMarkLayer(const CellMarkLayer&) = delete;
  CellMarkLayer& operator=(const CellMarkLayer&) = delete;
  Column& operator[](int x) {
    assert(x >= 0 && x <= GRID_MAX);
    if (!marks_) marks_ = std::make_unique<std::array<Column, GRID_SIZE>>();
    return (*marks_)[x];
  }
  const Column& operator[](int x) const {
    assert(x >= 0 && x <= GRID_MAX);
    return marks_ ? (*marks_)[x] : empty_column();
  }
  // Empties every mark.
  void clear();

 private:
  static const Column& empty_column();
  std::unique_ptr<std::array<Column, GRID_SIZE>> marks_;
};

// 201 x 201 component records. A cell holds a record from its first write of a text; an unwritten
// field reads as "".
class ComponentStore {
 public:
  ComponentStore() : slots_(GRID_SIZE * GRID_SIZE) {}
  // Field k of cell (x, y); "" when never written.
  const std::string& get(int x, int y, int k) const {
    assert(cell_on_grid(x, y));
    return slots_.text(index(x, y), k);
  }
  // Writes field k of cell (x, y). Writing "" into a cell without a record makes none.
  void set(int x, int y, int k, std::string_view value) {
    assert(cell_on_grid(x, y));
    slots_.set_text(index(x, y), k, value);
  }
  // The record of (x, y), or nullptr when the cell was never written.
  const ComponentRecord* find(int x, int y) const {
    assert(cell_on_grid(x, y));
    return slots_.find(index(x, y));
  }
  // Empties fields 0..60 of (x, y); the cell holds no record afterwards.
  void clear_cell(int x, int y);
  // Empties every cell.
  void clear();
  // Number of cells holding a record (written at least once since the last clear).
  int allocated_cells() const;

  static const std::string& empty_text() { return ComponentRecord::empty_text(); }

 private:
  static int index(int x, int y) { return x * GRID_SIZE + y; }
  RecordSlots slots_;
};

// The 61 fields of a component before or after each journal step, by step s 0..4096. A step holds
// a record from its first write of a text; store() and drop_if_empty() drop it again once all its
// fields are empty (set() alone keeps an emptied record). An unwritten field reads as "".
class JournalRecords {
 public:
  JournalRecords() : slots_(HISTORY_DATA_SLOTS) {}
  // Field k of step s; "" when the step holds no record.
  const std::string& get(int s, int k) const { return slots_.text(s, k); }
  // Writes field k of step s. Writing "" into a step without a record makes none.
  void set(int s, int k, std::string_view value) { slots_.set_text(s, k, value); }
  // Writes all 61 fields of step s from `fields` (nullptr: all empty), field 50 emptied; the step
  // then holds a record only when one of them is not empty.
  void store(int s, const ComponentRecord* fields);
  // Drops the record of step s when all its fields are empty.
  void drop_if_empty(int s);
  // Empties every step.
  void clear();
  // Number of steps holding a record.
  int allocated_steps() const;

 private:
  RecordSlots slots_;
};

// ---------------------------------------------------------------------------------------------
// Program-wide scalars
// ---------------------------------------------------------------------------------------------

extern float cell_size_px;             // pixels per grid cell (zoom), 10..60
extern float footprint_width_px;       // pixel size of the footprint of the component in hand
extern float footprint_height_px;
extern std::int16_t scroll_x;          // sheet-picture point shown at the canvas' top-left
extern std::int16_t scroll_y;
extern std::int16_t window_inner_width;   // inner size of the main window (height with menu bar)
extern std::int16_t window_inner_height;
extern float pan_offset_x;             // mouse travel of the current pan
extern float pan_offset_y;
extern std::int16_t current_code;      // the ComponentCode in hand
extern std::int16_t current_cell_x;    // the cell under the mouse or of the clicked component
extern std::int16_t current_cell_y;
extern std::int32_t event_code;        // the last event any event loop took

extern std::string main_window_title;
extern std::string sheet_unsaved;       // KEY_SHEET_UNSAVED or ""
// Marks the sheet unsaved (sheet_unsaved := KEY_SHEET_UNSAVED): it holds work a save would keep.
void mark_sheet_unsaved();
extern std::string selection_exists;    // KEY_SELECTION_EXISTS or ""
extern std::string sheet_test_state;    // KEY_SHEET_NOT_TESTED, KEY_SHEET_OK or ""
extern std::string undo_state;          // KEY_IS_ACTIVE, KEY_IS_NOT_ACTIVE or ""
extern std::string redo_state;
extern std::string data_window_changed; // KEY_DATA_UNCHANGED or KEY_DATA_CHANGED
extern std::string resize_pending;      // KEY_RESIZE_PENDING or ""
extern std::string picked_from_sheet;   // KEY_PICKED_FROM_SHEET or ""
extern std::string carried_data_state;  // KEY_WITH_DATA or ""
extern std::string prefs_load_result;   // KEY_PREFS_LOADED, KEY_PREFS_NOT_LOADED or ""
extern std::string program_path;
extern std::string program_directory;   // up to and with the last path separator
extern std::string start_argument;      // the first command-line parameter

// The remembered file state: the file Save writes to, and the folder of the last path chosen.
extern std::string flowsheet_path;
extern std::string last_used_directory;

// The query result register.
extern std::string result_text;
extern std::int16_t found_code;
extern std::int16_t found_x;
extern std::int16_t found_y;
extern std::string found_pressure_kind;

// The walker state.
extern std::int16_t walk_x;
extern std::int16_t walk_y;
extern std::string walk_direction;

// The field index of the data-window row used last.
extern std::int16_t data_window_field;

// ---------------------------------------------------------------------------------------------
// Global arrays (created by create_model in this order)
// ---------------------------------------------------------------------------------------------

extern std::vector<std::string> field_labels;      // 0..32 by field
extern std::vector<std::string> component_names;   // 0..1000 by code
extern CellGrid flow_sheet_grid;
extern CellMarkLayer port_mark_top;
extern CellMarkLayer port_mark_right;
extern CellMarkLayer port_mark_left;
extern CellMarkLayer port_mark_bottom;
extern CellMarkLayer cell_flow_direction;
extern CellMarkLayer tee_flow_top;
extern CellMarkLayer tee_flow_right;
extern CellMarkLayer tee_flow_left;
extern CellMarkLayer tee_flow_bottom;
extern CellMarkLayer visited_marks;
extern CellGrid block_code_grid;       // [dx + 1][dy + 1] of a cut or copied block
extern ComponentStore transfer_store;   // what is carried
extern ComponentStore component_data;   // the data of the flow sheet

// The journal: parallel arrays over steps (HistoryStep).
extern std::array<std::int16_t, HISTORY_SLOTS> history_x;
extern std::array<std::int16_t, HISTORY_SLOTS> history_y;
extern std::array<std::int16_t, HISTORY_SLOTS> history_field;
extern std::array<std::int16_t, HISTORY_SLOTS> history_old_code;
extern std::array<std::int16_t, HISTORY_SLOTS> history_new_code;
// The 61 fields before and after step s (0..4096).
extern JournalRecords history_data_before;
extern JournalRecords history_data_after;
extern std::array<std::string, HISTORY_SLOTS> history_continuation;
extern std::array<std::string, HISTORY_SLOTS> history_kind;

extern std::array<std::string, SNAPSHOT_SLOTS> data_window_snapshot;
extern std::array<std::array<float, 7>, 58> saturated_steam_table;  // [row 0..57][col 0..6]
extern std::array<std::array<float, 5>, 21> liquid_water_table;     // [row 0..20][col 0..4]
extern std::array<std::array<std::string, MEDIUM_SLOTS>, MEDIUM_SLOTS> medium_names;  // [medium][state]

// ---------------------------------------------------------------------------------------------
// Life cycle and the two lookups every caller uses
// ---------------------------------------------------------------------------------------------

// Zeroes every scalar and creates every global array empty, in the order above.
void create_model();
// Re-creates the grid and the journal arrays empty (history_field is kept).
void recreate_grid_and_journal();
// Re-creates the component data empty.
void recreate_component_data();
// Empties one mark layer / the block grid.
void clear_mark_layer(CellMarkLayer& layer);
void clear_cell_grid(CellGrid& grid);

// Sets footprint_width_px and footprint_height_px from the code and cell_size_px; returns 0.
int set_component_extent(int code);
// Sets found_code, found_x, found_y to the family base code and the anchor of the component
// covering (x, y); returns 0. A cell off the grid, or a footprint code whose anchor would lie off
// the grid, counts as an empty cell (found_code 0, found cell (x, y)).
int find_component_anchor(int x, int y);

// Safe text lookups of the language tables: "" outside the table.
const std::string& component_name(int code);
const std::string& field_label(int k);
const std::string& medium_name(int medium, int state);
// The same with the medium and state given as digit texts, as stored in fields 30 and 31.
const std::string& medium_name(const std::string& medium, const std::string& state);

// Rounds to the nearest integer, ties to even (every float-to-integer conversion of the program
// except the mouse-to-cell formulas); values beyond the int range give its ends, NaN gives 0.
int round_half_even_outside_int(double value);
inline int round_half_even(double value) {
  if (value > -2147483648.0 && value < 2147483647.0) {
    // Adding and taking away 1.5 * 2^52 leaves the value rounded to a whole number, ties to even,
    // in the default rounding mode that the program never changes.
    const double whole = (value + 0x1.8p52) - 0x1.8p52;
    return static_cast<int>(whole);
  }
  return round_half_even_outside_int(value);
}

}  // namespace veskaro
