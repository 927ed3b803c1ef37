// The six template flow sheets: each replaces the sheet with a few components around cell
// (45, 45), without data, journalled as one action so that one Undo empties the sheet again.
#include <span>

#include "app/model/keys.h"
#include "app/model/model.h"
#include "editing/editing.h"
#include "files/save_question.h"
#include "view/view.h"

namespace veskaro {

namespace {

// One component of a template: its anchor cell and code.
struct TemplateComponent {
  int x;
  int y;
  int code;
};

constexpr TemplateComponent PIPE_RUN[] = {
    {45, 45, 611}, {46, 45, 501}, {47, 45, 501}, {48, 45, 501}, {49, 45, 621},
};

constexpr TemplateComponent PIPE_RUN_WITH_VALVE[] = {
    {45, 45, 611}, {46, 45, 501}, {47, 45, 401}, {48, 45, 501}, {49, 45, 621},
};

constexpr TemplateComponent PIPE_RUN_WITH_TWO_VALVES[] = {
    {44, 45, 611}, {45, 45, 501}, {46, 45, 401}, {47, 45, 501}, {48, 45, 401}, {49, 45, 501}, {50, 45, 621},
};

constexpr TemplateComponent HEAT_EXCHANGER[] = {
    {43, 47, 611}, {44, 47, 501}, {45, 46, 201}, {48, 47, 501}, {49, 47, 621},
    {46, 44, 624}, {46, 45, 502}, {46, 49, 502}, {46, 50, 614},
};

constexpr TemplateComponent EVAPORATOR[] = {
    {43, 50, 611}, {44, 50, 501}, {45, 46, 151}, {48, 49, 501}, {49, 49, 621},
    {46, 44, 624}, {46, 45, 502}, {46, 51, 502}, {46, 52, 614},
};

constexpr TemplateComponent JACKETED_VESSEL[] = {
    {41, 47, 611}, {42, 47, 501}, {43, 47, 501}, {44, 47, 501}, {45, 46, 121}, {48, 49, 501},
    {49, 49, 501}, {50, 49, 501}, {51, 49, 621}, {46, 44, 612}, {46, 45, 502}, {46, 51, 502},
    {46, 52, 524}, {45, 52, 501}, {44, 52, 501}, {43, 52, 623},
};

struct FlowsheetTemplate {
  std::string_view name;
  std::span<const TemplateComponent> parts;
};

constexpr FlowsheetTemplate TEMPLATES[] = {
    {TEMPLATE_PIPE_RUN, PIPE_RUN},
    {TEMPLATE_PIPE_RUN_WITH_VALVE, PIPE_RUN_WITH_VALVE},
    {TEMPLATE_PIPE_RUN_WITH_TWO_VALVES, PIPE_RUN_WITH_TWO_VALVES},
    {TEMPLATE_HEAT_EXCHANGER, HEAT_EXCHANGER},
    {TEMPLATE_EVAPORATOR, EVAPORATOR},
    {TEMPLATE_JACKETED_VESSEL, JACKETED_VESSEL},
};

}  // namespace

// Any existing unsaved mark other than KEY_SHEET_UNSAVED also makes it return without asking or
// clearing. The sheet is emptied before the name is looked up, so a name matching no entry of
// TEMPLATES leaves an empty sheet and journal. Always returns 0.
int insert_example_flowsheet(std::string_view name) {
  if (sheet_unsaved == KEY_SHEET_UNSAVED) ask_save_unsaved_flowsheet();
  if (!sheet_unsaved.empty()) return 0;  // the question was cancelled
  clear_grid_and_history();
  clear_all_component_data();
  // Each part is written, then journalled at once. For PIPE_RUN's five parts, n 0..3 carry
  // KEY_JUMP_TO_NEXT_STEP and only n 4 (4 + 1 == 5) closes with an empty view, so the five steps
  // chain into one action.
  for (const FlowsheetTemplate& t : TEMPLATES) {
    if (t.name != name) continue;
    for (std::size_t n = 0; n < t.parts.size(); ++n) {
      const TemplateComponent& part = t.parts[n];
      write_component_footprint(part.x, part.y, part.code);
      const bool last = n + 1 == t.parts.size();
      record_history_step(part.x, part.y, 0, 0, part.code, HISTORY_INSTALLED,
                          last ? std::string_view() : KEY_JUMP_TO_NEXT_STEP);
    }
  }
  // Drawn once, after every part is written, instead of once per part.
  redraw_flowsheet();
  return 0;
}

}  // namespace veskaro
