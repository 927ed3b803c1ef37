// The value prompts: a modal window that asks the user for a value a calculation lacks.
#include <algorithm>

#include "app/model/model.h"
#include "app/settings.h"
#include "datawindow/data_window.h"
#include "editing/component_colour.h"
#include "editing/editing.h"
#include "platform/platform.h"
#include "values/units.h"

namespace veskaro {

// The remembered position is shared by both prompts. Both values 0 make ask_value place the prompt
// under the middle of window 1. Because it is re-read after every event, the next prompt opens
// where the user left the last one.
int prompt_window_x = 0;
int prompt_window_y = 0;

namespace {

// Control numbers relative to the window's base (5000 required, 4000 helpful).
constexpr int PROMPT_FIRST_LINE = 2;
constexpr int PROMPT_FIELD_LABEL = 4;
constexpr int PROMPT_VALUE = 6;
constexpr int PROMPT_UNIT = 8;
constexpr int PROMPT_THIRD_LINE = 10;
// The check box and the three buttons sit at base + 102..110, apart from the keypad at base +
// 800..813.
constexpr int PROMPT_CHECK_BOX = 110;
constexpr int PROMPT_CANCEL = 102;
constexpr int PROMPT_DONT_KNOW = 104;
constexpr int PROMPT_OK = 106;

// The largest scroll offset the stepping may reach: far beyond the sheet picture, so that the
// loop always ends.
constexpr int MAX_SCROLL = 30000;

// These texts frame the prompt's second line, which holds the field label and the value field. The
// first line leads into it and the third line ends the sentence.
struct PromptTexts {
  std::string first_line;
  std::string third_line;
  std::string cancel;
  std::string dont_know;
  std::string check_box;
};

// Any ui_language other than German or Spanish gets English. The target quantity appears in the
// first line of a helpful prompt but in the third line of a required one.
PromptTexts prompt_texts(bool required, const std::string& target) {
  PromptTexts t;
  if (ui_language == KEY_LANGUAGE_GERMAN) {
    t.first_line = required ? "Ohne die Angabe von" : "Für die Berechnung von " + target + " wäre hier die Angabe von";
    t.third_line = required ? "ist eine Berechnung von " + target + " nicht möglich" : "hilfreich";
    t.cancel = "Abbrechen";
    t.dont_know = "Weiss nicht";
    t.check_box = "Diesen Wert auch ins Fliessbild mit eintragen";
  } else if (ui_language == KEY_LANGUAGE_SPANISH) {
    t.first_line = required ? "Sin el dato de" : "Para la calculación de " + target + " el dato de";
    t.third_line = required ? "la calculación de " + target + " no es posible" : "seria útil";
    t.cancel = "Cancelar";
    t.dont_know = "No lo sé";
    t.check_box = "Este valor también insertar en el diagrama de flujo";
  } else {
    t.first_line = required ? "Whithout the data of" : "For the calculation of " + target + " the data of";
    t.third_line = required ? "the calculation of " + target + " is not possible" : "would be helpfull";
    t.cancel = "Cancel";
    t.dont_know = "Don't know";
    t.check_box = "This value should also be included in the flow sheet";
  }
  return t;
}

// The position is read only while the window exists, so after the close the last read values stay.
void remember_prompt_position(int window) {
  if (!window_exists(window)) return;
  prompt_window_x = window_get_left(window);
  prompt_window_y = window_get_top(window);
}

// It scrolls the cell into view, builds the prompt and disables window 1 and an open data window.
// It paints the component red and loops until OK, Don't know, Cancel or close, then restores the
// colour, re-enables window 1 and closes the prompt.
void ask_value(bool required, int x, int y, int target_k, int missing_k) {
  const int window = required ? WIN_PROMPT_REQUIRED : WIN_PROMPT_HELPFUL;
  const int base = required ? 5000 : 4000;
  const int keypad = base + PROMPT_KEYPAD_OFFSET;

  bring_cell_into_view(x, y);
  if (prompt_window_x == 0 && prompt_window_y == 0) {
    // Example: window 1 has left 100, inner width 800, top 50 and inner height 600. The prompt
    // then opens at (100 + 400 - 160, 50 + 600 - 120) = (340, 530).
    prompt_window_x = window_get_left(1) + window_get_inner_width(1) / 2 - 160;
    prompt_window_y = window_get_top(1) + window_get_inner_height(1) - 120;
  }

  const PromptTexts texts = prompt_texts(required, field_label(target_k));
  window_open_owned(window, prompt_window_x, prompt_window_y, 472, 155, std::string(PROMPT_WINDOW_TITLE),
                    WINDOW_CAPTION | WINDOW_CLOSE_BOX, 1);
  control_create_label(window, base + PROMPT_FIRST_LINE, 8, 8, 374, 26, texts.first_line);
  control_create_label(window, base + PROMPT_FIELD_LABEL, 8, 32, 134, 26, field_label(missing_k));
  control_create_string(window, base + PROMPT_VALUE, 154, 28, 120, 22, "");
  control_create_label(window, base + PROMPT_UNIT, 284, 32, 100, 26, prompt_unit_label(missing_k));
  control_create_label(window, base + PROMPT_THIRD_LINE, 8, 56, required ? 370 : 160, 26, texts.third_line);
  control_create_checkbox(window, base + PROMPT_CHECK_BOX, 10, 85, 300, 20, texts.check_box);
  control_create_button(window, base + PROMPT_CANCEL, 165, 125, 100, 24, texts.cancel);
  control_create_button(window, base + PROMPT_DONT_KNOW, 265, 125, 100, 24, texts.dont_know);
  control_create_button(window, base + PROMPT_OK, 365, 125, 100, 24, "OK");
  window_set_default_button(window, base + PROMPT_OK);
  window_set_cancel_button(window, base + PROMPT_CANCEL);
  // The check box starts from the enter_prompted_values setting. Its final state is written back
  // after the loop on every exit, Cancel and close included.
  control_set_state(base + PROMPT_CHECK_BOX, enter_prompted_values == KEY_YES ? 1 : 0);

  window_set_disabled(1, true);
  if (window_exists(WIN_DATA)) window_set_disabled(WIN_DATA, true);
  draw_component_in_colour(x, y, COLOUR_RED);
  control_set_focus(base + PROMPT_VALUE);
  create_number_keypad(window, keypad, 70);

  for (;;) {
    event_code = event_wait();
    remember_prompt_position(window);
    if (event_code == EVENT_CLOSE) {
      result_text.clear();
      break;
    }
    // Focus losses of the value field and non-control events are not answers, so the loop waits
    // on.
    if (event_code != EVENT_CONTROL || event_get_subkind() == CONTROL_FOCUS_LOST) continue;
    const int control = event_get_source_id();
    // A prompt key base + 800 + n is translated to KEYPAD_FIRST + n, so apply_keypad_key sees
    // data-window numbers. For example, 5803 in the required prompt becomes 2803.
    if (control >= keypad && control < keypad + KEYPAD_KEY_COUNT) {
      control_set_text(base + PROMPT_VALUE,
                       apply_keypad_key(control_get_text(base + PROMPT_VALUE), KEYPAD_FIRST + control - keypad));
      // Focus goes back to the field so that typing on the keyboard continues after a keypad
      // click.
      control_set_focus(base + PROMPT_VALUE);
      continue;
    }
    if (control == base + PROMPT_CANCEL) {
      result_text = ANSWER_CANCEL;
      break;
    }
    if (control == base + PROMPT_DONT_KNOW) {
      result_text.clear();
      break;
    }
    if (control == base + PROMPT_OK) {
      result_text.clear();
      std::string text = control_get_text(base + PROMPT_VALUE);
      // A decimal comma is accepted: "1,5" is read as "1.5".
      std::replace(text.begin(), text.end(), ',', '.');
      // A confirmed empty field leaves result_text empty, the same answer as Don't know.
      if (text.empty()) break;
      // The converted value ends up in result_text. It is written into the sheet only when the
      // check box is ticked, and the data state is recomputed either way.
      parse_value_in_display_unit(missing_k, text);
      if (control_get_state(base + PROMPT_CHECK_BOX) == 1) store_entered_field(x, y, missing_k, result_text);
      update_data_state(x, y);
      break;
    }
  }

  enter_prompted_values = std::string(control_get_state(base + PROMPT_CHECK_BOX) == 1 ? KEY_YES : KEY_NO);
  draw_component_in_colour(x, y, COLOUR_WHITE);
  window_set_disabled(1, false);
  window_close(window);
  // An Escape typed while the prompt was open was the prompt's, not the data window's.
  keyboard_forget_escape();
}

}  // namespace

// Fields 1..14 share the data window's unit labels. Fields 18, 19, 20, 23, 28 and 29 get the
// configured units of the medium properties, and every other field gets none.
std::string prompt_unit_label(int k) {
  if (k >= 1 && k <= 14) return data_window_unit_label(k);
  switch (k) {
    case 18: return unit_specific_heat;
    case 19: return unit_normal_density;
    case 20: return unit_heat_of_evaporation;
    case 23: return unit_molar_heat_capacity;
    case 28: return unit_vdw_a;
    case 29: return unit_vdw_b;
    default: return "";
  }
}

// A cell counts as visible between the rounded left/top offset and the right/bottom edge less
// 115/71 pixels. Each loop steps until the cell is one cell inside that edge. Example with
// 30-pixel cells, scroll_x 600 and x 18: it stops at 494, where round(494/30 + 1) = 17 < 18.
void bring_cell_into_view(int x, int y) {
  const double c = cell_size_px;
  const double w = window_inner_width;
  const double h = window_inner_height;
  auto n = [](double v) { return round_half_even(v); };
  // Leftwards and upwards the stepping stops at the sheet's edge: an offset below 0 would show
  // the area left of or above the sheet picture.
  if (x < n(scroll_x / c))
    while (!(x > n(scroll_x / c + 1)) && scroll_x > 0) --scroll_x;
  if (y < n(scroll_y / c))
    while (!(y > n(scroll_y / c + 1)) && scroll_y > 0) --scroll_y;
  if (x > n((scroll_x + w - 115) / c))
    while (!(x < n((scroll_x + w - 115) / c - 1)) && scroll_x < MAX_SCROLL) ++scroll_x;
  if (y > n((scroll_y + h - 71) / c))
    while (!(y < n((scroll_y + h - 71) / c - 1)) && scroll_y < MAX_SCROLL) ++scroll_y;
  // Window 1 is redrawn from sprite 100, shifted by minus the new offsets, and then shown.
  sprite_blit(1, 100, -scroll_x, -scroll_y);
  screen_present(1);
}

// Both entry points share ask_value; only the window number, the control base and the texts
// differ.
void ask_required_value(int x, int y, int target_k, int missing_k) { ask_value(true, x, y, target_k, missing_k); }

void ask_helpful_value(int x, int y, int target_k, int missing_k) { ask_value(false, x, y, target_k, missing_k); }

}  // namespace veskaro
