// Whether the searched temperature of a line point lies above or below the other temperature of
// its stream through the element next to it: decided from the data where they tell it, else
// asked in the small question window 9.
#include <string>
#include <string_view>

#include "app/model/keys.h"
#include "app/model/model.h"
#include "app/settings.h"
#include "datawindow/data_window.h"
#include "editing/component_colour.h"
#include "hydraulics/hydraulics.h"
#include "platform/platform.h"
#include "queries/workspace.h"
#include "thermal/temperature.h"

namespace veskaro {

// Remembered top-left corner of the direction question. While both are zero the next question is
// placed over window 1; after that it opens wherever the user last left it.
int direction_dialog_x = 0;
int direction_dialog_y = 0;

namespace {

// Both direction options are created with this same group number, so they form one set of choices.
constexpr int DIRECTION_OPTION_GROUP = 1;

// Off the grid this returns the store's shared empty text instead of reading a cell, so callers
// can compare by reference without a copy.
const std::string& direction_at(int x, int y) {
  return cell_on_grid(x, y) ? component_data.get(x, y, FIELD_TEMPERATURE_DIRECTION) : ComponentStore::empty_text();
}
// Writes to coordinates off the grid are dropped without notice.
void set_direction(int x, int y, std::string_view direction) {
  if (cell_on_grid(x, y)) component_data.set(x, y, FIELD_TEMPERATURE_DIRECTION, direction);
}
// The evaporator/condenser mode (field 34) of an element's anchor; "" off the grid.
const std::string& mode_at(int x, int y) {
  return cell_on_grid(x, y) ? component_data.get(x, y, FIELD_EVAPORATOR_CONDENSER_MODE) : ComponentStore::empty_text();
}

// Sets field 33 to `above` when a > b and to `below` when a < b; equal values set nothing.
void decide_by(int x, int y, float a, float b, std::string_view above, std::string_view below) {
  // If either value is NaN, both comparisons are false and field 33 stays empty, just as it does
  // for equal values.
  if (a > b) set_direction(x, y, above);
  else if (a < b) set_direction(x, y, below);
}

// Only these two kinds lead to the question. Heaters, coolers and coils are decided outright, and
// every other kind is left undecided.
bool asked_about(std::string_view kind) { return kind == ELEMENT_HEAT_EXCHANGER || kind == ELEMENT_REACTOR_JACKET; }

// The question when field 33 is still empty and the kind is one the user is asked about.
void ask_when_undecided(int x, int y, std::string_view kind, std::string_view which) {
  // A direction already set, by the data or by an earlier answer, is kept, and no question is
  // shown.
  if (!direction_at(x, y).empty() || !asked_about(kind)) return;
  ask_temperature_direction(x, y, which);
  // On cancel the field stays empty, so the next decision for this point asks again.
  if (result_text == ANSWER_DIRECTION_CANCEL) return;
  set_direction(x, y, result_text);
}

struct DirectionTexts {
  std::string higher, lower, cancel;
};

DirectionTexts direction_texts(std::string_view which) {
  // Any `which` other than the searched-inlet key gets the outlet wording.
  const bool inlet = which == SEARCHED_INLET_TEMPERATURE;
  // German and Spanish have their own texts; every other language falls back to English.
  if (ui_language == KEY_LANGUAGE_GERMAN) {
    return inlet ? DirectionTexts{"  Die gesuchte Eintrittstemperatur ist  HÖHER  als die Austrittstemperatur",
                                  "  Die gesuchte Eintrittstemperatur ist  NIEDRIGER  als die Austrittstemperatur",
                                  "Abbrechen"}
                 : DirectionTexts{"  Die gesuchte Austrittstemperatur ist  HÖHER  als die Eintrittstemperatur",
                                  "  Die gesuchte Austrittstemperatur ist  NIEDRIGER  als die Eintrittstemperatur",
                                  "Abbrechen"};
  }
  if (ui_language == KEY_LANGUAGE_SPANISH) {
    return inlet ? DirectionTexts{"  La temperatura de entrada que se busca es  MAS ALTA  que la temperatura de salida",
                                  "  La temperatura de entrada que se busca es  MAS BAJA  que la temperatura de salida",
                                  "Cancelar"}
                 : DirectionTexts{"  La temperatura de salida que se busca es  MAS ALTA  que la temperatura de entrada",
                                  "  La temperatura de salida que se busca es  MAS BAJA  que la temperatura de entrada",
                                  "Cancelar"};
  }
  return inlet ? DirectionTexts{"  The searched inlet-temperature is  HIGHER  than the outlet-temperature",
                                "  The searched inlet-temperature is  LOWER  than the outlet-temperature", "Cancel"}
               : DirectionTexts{"  The searched outlet-temperature is  HIGHER  than the inlet-temperature",
                                "  The searched outlet-temperature is  LOWER  than the inlet-temperature", "Cancel"};
}

}  // namespace

// Shows a modal question and leaves one of the four direction answers, or the cancel answer, in
// result_text. It returns only after OK with an option set, Cancel, or the close box.
void ask_temperature_direction(int x, int y, std::string_view which) {
  const bool inlet = which == SEARCHED_INLET_TEMPERATURE;
  if (direction_dialog_x == 0 && direction_dialog_y == 0) {
    // Centres the 500-wide dialog horizontally over window 1. For example, left 100 and inner
    // width 1000 give 100 + 500 - 250 = 350. Its top edge sits at the vertical middle.
    direction_dialog_x = window_get_left(1) + window_get_inner_width(1) / 2 - 250;
    direction_dialog_y = window_get_top(1) + window_get_inner_height(1) / 2;
  }
  const DirectionTexts texts = direction_texts(which);
  const int w = WIN_DIRECTION_QUESTION;
  window_open_owned(w, direction_dialog_x, direction_dialog_y, 500, 130, std::string(PROMPT_WINDOW_TITLE),
                    WINDOW_CAPTION | WINDOW_CLOSE_BOX, 1);
  control_create_option(w, DIRECTION_OPTION_HIGHER, 20, 18, 440, 20, texts.higher, DIRECTION_OPTION_GROUP);
  control_create_option(w, DIRECTION_OPTION_LOWER, 20, 48, 440, 20, texts.lower, DIRECTION_OPTION_GROUP);
  control_create_button(w, DIRECTION_CANCEL, 295, 100, 100, 24, texts.cancel);
  control_create_button(w, DIRECTION_OK, 395, 100, 100, 24, "OK");
  window_set_default_button(w, DIRECTION_OK);
  window_set_cancel_button(w, DIRECTION_CANCEL);
  // "Higher" is preselected, so pressing OK at once answers higher.
  control_set_state(DIRECTION_OPTION_HIGHER, 1);
  control_set_state(DIRECTION_OPTION_LOWER, 0);
  // Every window beneath the question waits for its answer, the data window as much as the main
  // window: one of them clicked comes to the front, takes no input and hands the keyboard back.
  const bool main_was_disabled = window_is_disabled(1);
  const bool data_was_disabled = window_is_disabled(WIN_DATA);
  window_set_disabled(1, true);
  window_set_disabled(WIN_DATA, true);
  // The element being asked about is drawn red while the question is open; it is drawn white again
  // afterwards.
  draw_component_in_colour(x, y, COLOUR_RED);

  // Nothing happens between the user's inputs, so the loop sleeps until the next one comes.
  std::string answer;
  for (;;) {
    event_code = event_wait();
    // The position is re-read after every event, so dragging the question moves where the next one
    // opens.
    if (window_exists(w)) {
      direction_dialog_x = window_get_left(w);
      direction_dialog_y = window_get_top(w);
    }
    // Only the question's own close box counts as cancel; close events from other windows are
    // ignored.
    if (event_code == EVENT_CLOSE && event_get_source_window() == w) {
      answer = ANSWER_DIRECTION_CANCEL;
      break;
    }
    if (event_code != EVENT_CONTROL) continue;
    const int control = event_get_source_id();
    if (control == DIRECTION_CANCEL) {
      answer = ANSWER_DIRECTION_CANCEL;
      break;
    }
    if (control != DIRECTION_OK) continue;
    // If neither option is set, OK does nothing and the loop keeps waiting.
    if (control_get_state(DIRECTION_OPTION_HIGHER) == 1) {
      answer = inlet ? DIRECTION_INLET_HIGHER : DIRECTION_OUTLET_HIGHER;
      break;
    }
    if (control_get_state(DIRECTION_OPTION_LOWER) == 1) {
      answer = inlet ? DIRECTION_INLET_LOWER : DIRECTION_OUTLET_LOWER;
      break;
    }
  }

  // result_text is set before the windows are re-enabled and the question is closed.
  result_text = answer;
  window_set_disabled(1, main_was_disabled);
  window_set_disabled(WIN_DATA, data_was_disabled);
  window_close(w);
  // An Escape typed while the question was open was the question's.
  keyboard_forget_escape();
  draw_component_in_colour(x, y, COLOUR_WHITE);
  screen_present(1);
}

// The element at end 1 lies upstream, so the searched outlet temperature of stream 1 is compared
// with its known inlet temperature.
void decide_outlet_temperature_direction(int x, int y) {
  const std::string& kind = wk_end1_kind;
  if (kind == ELEMENT_HEAT_EXCHANGER) {
    // The second circuit gives off heat when it cools down, so stream 1 is heated.
    if (!wk_temperature_stream2_inlet.empty() && !wk_temperature_stream2_outlet.empty())
      decide_by(x, y, slot_float(wk_temperature_stream2_inlet), slot_float(wk_temperature_stream2_outlet),
                DIRECTION_OUTLET_HIGHER, DIRECTION_OUTLET_LOWER);
    // This is the fallback when the second circuit did not decide, for example because its two
    // temperatures were equal. A second circuit entering at 90 against stream 1 entering at 20
    // heats stream 1, so the outlet is higher.
    if (direction_at(x, y).empty() && !wk_temperature_stream1_inlet.empty() && !wk_temperature_stream2_inlet.empty())
      decide_by(x, y, slot_float(wk_temperature_stream2_inlet), slot_float(wk_temperature_stream1_inlet),
                DIRECTION_OUTLET_HIGHER, DIRECTION_OUTLET_LOWER);
  } else if (kind == ELEMENT_REACTOR_JACKET) {
    // A reactor hotter than the incoming stream heats it, so the outlet is higher.
    if (!wk_temperature_stream1_inlet.empty() && !wk_temperature_reactor.empty())
      decide_by(x, y, slot_float(wk_temperature_reactor), slot_float(wk_temperature_stream1_inlet),
                DIRECTION_OUTLET_HIGHER, DIRECTION_OUTLET_LOWER);
  } else if (kind == ELEMENT_EVAPORATOR_COIL) {
    // The coil heats an evaporator, so its own stream cools; a condenser heats the coil stream.
    const std::string& mode = mode_at(wk_end1_kind_x, wk_end1_kind_y);
    if (mode == MODE_EVAPORATOR) set_direction(x, y, DIRECTION_OUTLET_LOWER);
    else if (mode == MODE_CONDENSER) set_direction(x, y, DIRECTION_OUTLET_HIGHER);
  } else if (kind == ELEMENT_HEATER) {
    // Heaters and coolers set the direction unconditionally, overwriting any earlier value.
    set_direction(x, y, DIRECTION_OUTLET_HIGHER);
  } else if (kind == ELEMENT_COOLER) {
    set_direction(x, y, DIRECTION_OUTLET_LOWER);
  }
  // This runs after every branch but asks only for exchangers and jackets whose direction is still
  // empty.
  ask_when_undecided(x, y, kind, SEARCHED_OUTLET_TEMPERATURE);
}

// This mirrors the outlet case for the element at end 2, downstream. The searched inlet is
// compared with stream 1's known outlet, so the answer labels are swapped.
void decide_inlet_temperature_direction(int x, int y) {
  const std::string& kind = wk_end2_kind;
  // A second circuit that cools from inlet to outlet, say 80 to 60, gives heat to stream 1. Stream
  // 1 therefore enters colder, and the answer is "inlet lower".
  const auto by_second_circuit = [&] {
    if (!wk_temperature_end2_stream2_inlet.empty() && !wk_temperature_end2_stream2_outlet.empty())
      decide_by(x, y, slot_float(wk_temperature_end2_stream2_inlet), slot_float(wk_temperature_end2_stream2_outlet),
                DIRECTION_INLET_LOWER, DIRECTION_INLET_HIGHER);
  };
  if (kind == ELEMENT_HEAT_EXCHANGER) {
    by_second_circuit();
    // A second circuit entering hotter than stream 1 leaves means stream 1 was heated, so its
    // inlet is lower.
    if (direction_at(x, y).empty() && !wk_temperature_end2_stream1_outlet.empty() &&
        !wk_temperature_end2_stream2_inlet.empty())
      decide_by(x, y, slot_float(wk_temperature_end2_stream2_inlet), slot_float(wk_temperature_end2_stream1_outlet),
                DIRECTION_INLET_LOWER, DIRECTION_INLET_HIGHER);
  } else if (kind == ELEMENT_REACTOR_JACKET) {
    // For a jacket the second circuit is tried first. A decided reactor comparison below then
    // replaces its result.
    by_second_circuit();
    if (!wk_temperature_end2_stream1_outlet.empty() && !wk_temperature_end2_reactor.empty())
      decide_by(x, y, slot_float(wk_temperature_end2_reactor), slot_float(wk_temperature_end2_stream1_outlet),
                DIRECTION_INLET_LOWER, DIRECTION_INLET_HIGHER);
  } else if (kind == ELEMENT_EVAPORATOR_COIL) {
    const std::string& mode = mode_at(wk_end2_kind_x, wk_end2_kind_y);
    // In evaporator mode the coil stream gives off heat, so it enters hotter than it leaves.
    if (mode == MODE_EVAPORATOR) set_direction(x, y, DIRECTION_INLET_HIGHER);
    else if (mode == MODE_CONDENSER) set_direction(x, y, DIRECTION_INLET_LOWER);
  } else if (kind == ELEMENT_HEATER) {
    set_direction(x, y, DIRECTION_INLET_LOWER);
  } else if (kind == ELEMENT_COOLER) {
    set_direction(x, y, DIRECTION_INLET_HIGHER);
  }
  ask_when_undecided(x, y, kind, SEARCHED_INLET_TEMPERATURE);
}

}  // namespace veskaro
