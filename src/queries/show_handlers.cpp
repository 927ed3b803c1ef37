#include "queries/show_handlers.h"

#include <array>
#include <cmath>
#include <string>

#include "app/messages.h"
#include "app/model/model.h"
#include "datawindow/data_window.h"
#include "queries/phase_context.h"
#include "queries/properties.h"
#include "queries/workspace.h"
#include "values/field_ranges.h"
#include "values/number_text.h"

namespace veskaro {

namespace {

// What a Show does for one medium before the lookup.
enum class Before : std::uint8_t {
  NOTHING,
  TEMPERATURE_HELPS,     // a helpful prompt for a missing temperature
  SATURATED,             // pressure, temperature (helpful), then pressure (required) while both are missing
  GAS_HELPFUL,           // helpful prompts for a missing pressure, then a missing temperature
  GAS_REQUIRED,          // the same prompts, required
  REFUSE,                // a message, then the end
};

struct Entry {
  Before before;
  int message;  // for REFUSE
};

// The media a Show tells apart.
enum MediumColumn : int {
  COL_WATER,           // "1" / "5"
  COL_CONDENSATE,      // "1" / "6"
  COL_STEAM,           // "1" / "8"
  COL_THERMAL_OIL,     // "3", any state
  COL_AIR_GAS,         // "4" / "9"
  COL_WATER_OTHER,     // "1" with any other state
  COL_AIR_OTHER,       // "4" with any other state
  COL_OTHER_MEDIUM,    // anything else, an empty medium included
  MEDIUM_COLUMN_COUNT
};

struct ShowMember {
  int field;
  const std::string* output;  // the lookup's output slot
  std::string* principal;     // the workspace slot it is copied through
  std::array<Entry, MEDIUM_COLUMN_COUNT> entries;
};

constexpr Entry NO = {Before::NOTHING, 0};
constexpr Entry T = {Before::TEMPERATURE_HELPS, 0};
constexpr Entry S = {Before::SATURATED, 0};
constexpr Entry GH = {Before::GAS_HELPFUL, 0};
constexpr Entry GR = {Before::GAS_REQUIRED, 0};
constexpr Entry R204 = {Before::REFUSE, MESSAGE_SHOW_ADIABATIC_EXPONENT_ONLY_FOR_GASES};
constexpr Entry R206 = {Before::REFUSE, MESSAGE_SHOW_NO_SPECIFIC_HEAT_OF_STEAM};
constexpr Entry R207 = {Before::REFUSE, MESSAGE_SHOW_NORMAL_DENSITY_ONLY_FOR_GASES};
constexpr Entry R208 = {Before::REFUSE, MESSAGE_SHOW_HEAT_OF_EVAPORATION_ONLY_FOR_WATER_SUBSTANCE};

// Columns: water, condensate, saturated steam, thermal oil, air as gas, water substance in another
// state, air in another state, any other medium.
const ShowMember DENSITY = {FIELD_DENSITY, &wk_density_prop, &wk_density, {T, T, S, NO, GR, NO, NO, NO}};
const ShowMember KINEMATIC_VISCOSITY = {FIELD_KINEMATIC_VISCOSITY, nullptr, nullptr, {T, T, S, NO, GH, NO, NO, NO}};
const ShowMember DYNAMIC_VISCOSITY = {
    FIELD_DYNAMIC_VISCOSITY, &wk_dynamic_viscosity_prop, &wk_dynamic_viscosity, {T, T, S, NO, GH, NO, NO, NO}};
const ShowMember ADIABATIC_EXPONENT = {FIELD_ADIABATIC_EXPONENT,
                                      &wk_adiabatic_exponent_prop,
                                      &wk_adiabatic_exponent,
                                      {R204, R204, NO, R204, NO, NO, NO, NO}};
const ShowMember SPECIFIC_HEAT = {
    FIELD_SPECIFIC_HEAT, &wk_specific_heat_prop, &wk_specific_heat, {T, T, R206, NO, GH, NO, NO, NO}};
const ShowMember STANDARD_DENSITY = {FIELD_STANDARD_DENSITY,
                                    &wk_normal_density_prop,
                                    &wk_normal_density,
                                    {R207, R207, R207, R207, NO, R207, NO, NO}};
const ShowMember HEAT_OF_EVAPORATION = {FIELD_HEAT_OF_EVAPORATION,
                                       &wk_heat_of_evaporation_prop,
                                       &wk_heat_of_evaporation,
                                       {R208, S, S, R208, R208, NO, R208, NO}};

int medium_column(const std::string& medium, const std::string& state) {
  if (medium == MEDIUM_WATER) {
    if (state == STATE_WATER) return COL_WATER;
    if (state == STATE_CONDENSATE) return COL_CONDENSATE;
    if (state == STATE_SATURATED_STEAM) return COL_STEAM;
    return COL_WATER_OTHER;
  }
  if (medium == MEDIUM_THERMAL_OIL) return COL_THERMAL_OIL;
  if (medium == MEDIUM_AIR) return state == STATE_GAS ? COL_AIR_GAS : COL_AIR_OTHER;
  return COL_OTHER_MEDIUM;
}

// Which of the lookup's inputs the user typed into a prompt of this Show: a range check that ran
// before the Show cannot have seen them.
bool pressure_typed = false;
bool temperature_typed = false;

// One prompt for field `missing` of (px, py). Returns false when the Show ends: Cancel (no
// message) or don't-know in a required prompt (message 205 at the clicked cell). Any value goes
// into `slot`; don't-know in a helpful prompt leaves it empty.
bool ask(bool required, int px, int py, int field, int missing, std::string& slot, int x, int y) {
  if (required) ask_required_value(px, py, field, missing);
  else ask_helpful_value(px, py, field, missing);
  if (result_text == ANSWER_CANCEL) return false;
  if (result_text.empty()) {
    if (!required) return true;
    show_message(MESSAGE_SHOW_CANNOT_BE_SHOWN, MARK_ONE_CELL, x, y, 0, 0);
    return false;
  }
  slot = result_text;
  if (&slot == &wk_pressure_here) pressure_typed = true;
  if (&slot == &wk_temperature_here) temperature_typed = true;
  return true;
}

// The prompts and refusals of one entry. Returns false when the Show ends.
bool before_lookup(const Entry& entry, int field, int x, int y) {
  const int tx = wk_temperature_here_x, ty = wk_temperature_here_y;
  switch (entry.before) {
    case Before::NOTHING:
      return true;
    case Before::REFUSE:
      show_message(entry.message, MARK_ONE_CELL, x, y, 0, 0);
      return false;
    case Before::TEMPERATURE_HELPS:
      if (wk_temperature_here.empty()) return ask(false, tx, ty, field, FIELD_TEMPERATURE, wk_temperature_here, x, y);
      return true;
    case Before::SATURATED: {
      const auto both_missing = [] { return wk_pressure_here.empty() && wk_temperature_here.empty(); };
      if (both_missing() && !ask(false, x, y, field, FIELD_PRESSURE, wk_pressure_here, x, y)) return false;
      if (both_missing() && !ask(false, tx, ty, field, FIELD_TEMPERATURE, wk_temperature_here, x, y)) return false;
      if (both_missing() && !ask(true, x, y, field, FIELD_PRESSURE, wk_pressure_here, x, y)) return false;
      return true;
    }
    case Before::GAS_HELPFUL:
    case Before::GAS_REQUIRED: {
      const bool required = entry.before == Before::GAS_REQUIRED;
      if (wk_pressure_here.empty() && !ask(required, x, y, field, FIELD_PRESSURE, wk_pressure_here, x, y))
        return false;
      if (wk_temperature_here.empty() &&
          !ask(required, tx, ty, field, FIELD_TEMPERATURE, wk_temperature_here, x, y))
        return false;
      return true;
    }
  }
  return true;
}

// The kinematic viscosity: dynamic viscosity over density, in single precision, sixteen
// decimals. Without both values, or with a density of 0, the field stays empty.
std::string kinematic_viscosity_text() {
  wk_density = wk_density_prop;
  wk_dynamic_viscosity = wk_dynamic_viscosity_prop;
  wk_density_value = static_cast<float>(read_decimal_number(wk_density));
  wk_dynamic_viscosity_value = static_cast<float>(read_decimal_number(wk_dynamic_viscosity));
  if (wk_density.empty() || wk_dynamic_viscosity.empty() || wk_density_value == 0.0f) return {};
  wk_kinematic_viscosity_value = wk_dynamic_viscosity_value / wk_density_value;
  if (!std::isfinite(wk_kinematic_viscosity_value)) return {};
  return stored_value_text(wk_kinematic_viscosity_value);
}

// True when the user has already been told why the lookup gave nothing: it left a range number,
// the range check of this calculation run showed that number about the very cell whose value the
// lookup read (a message about another line, or another cell of this one, tells nothing about
// this lookup), and that value came from the sheet, where the check could see it.
bool failure_already_told() {
  const std::string& number = wk_message_number_prop;
  if (number.empty() || number != range_message_shown) return false;
  const bool about_pressure = range_message_about_pressure(number);
  if (about_pressure ? pressure_typed : temperature_typed) return false;
  const int read_x = about_pressure ? wk_pressure_here_x : wk_temperature_here_x;
  const int read_y = about_pressure ? wk_pressure_here_y : wk_temperature_here_y;
  return read_x == range_message_value_x && read_y == range_message_value_y;
}

void show_property(const ShowMember& member, int x, int y) {
  if (!cell_on_grid(x, y)) return;
  pressure_typed = temperature_typed = false;
  reset_calc_working_set();
  component_data.set(x, y, member.field, "");
  gather_medium_context(x, y);
  if (!before_lookup(member.entries[medium_column(wk_medium, wk_state)], member.field, x, y)) return;
  if (wk_medium.empty() || wk_state.empty()) {
    show_message(MESSAGE_SHOW_NEEDS_MEDIUM, MARK_ONE_CELL, x, y, 0, 0);
    return;
  }
  wk_pressure_lookup = wk_pressure_here;
  wk_temperature_lookup = wk_temperature_here;
  look_up_medium_properties(wk_pressure_lookup, wk_temperature_lookup, wk_medium, wk_state);
  std::string shown;
  if (member.output == nullptr) {
    shown = kinematic_viscosity_text();
  } else {
    *member.principal = *member.output;
    shown = *member.principal;
  }
  // A lookup that gives nothing (an input outside the tables, a medium or state without a model,
  // no density to divide by) is told once, so that an empty field never looks like a result:
  // by the range message the check already showed, otherwise here.
  if (shown.empty()) {
    if (!failure_already_told()) show_message(MESSAGE_SHOW_CANNOT_BE_SHOWN, MARK_ONE_CELL, x, y, 0, 0);
    return;
  }
  // A value outside the range of the field (the vapour density of steam below about 0.15 bar, the
  // specific heat of water above about 520 K) would be another number after a save and an open:
  // it is not stored.
  if (!field_keeps_number(member.field, read_decimal_number(shown))) {
    show_message(MESSAGE_SHOW_CANNOT_BE_SHOWN, MARK_ONE_CELL, x, y, 0, 0);
    return;
  }
  component_data.set(x, y, member.field, shown);
}

}  // namespace

void look_up_density(int x, int y) { show_property(DENSITY, x, y); }
void look_up_kinematic_viscosity(int x, int y) { show_property(KINEMATIC_VISCOSITY, x, y); }
void look_up_dynamic_viscosity(int x, int y) { show_property(DYNAMIC_VISCOSITY, x, y); }
void look_up_adiabatic_exponent(int x, int y) { show_property(ADIABATIC_EXPONENT, x, y); }
void look_up_specific_heat(int x, int y) { show_property(SPECIFIC_HEAT, x, y); }
void look_up_standard_density(int x, int y) { show_property(STANDARD_DENSITY, x, y); }
void look_up_heat_of_evaporation(int x, int y) { show_property(HEAT_OF_EVAPORATION, x, y); }

}  // namespace veskaro
