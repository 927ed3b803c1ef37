#pragma once
// Repainting one component of the sheet picture in a named colour: the red mark of the component
// being edited or reported, the blue of a component being selected, white again afterwards.

#include <array>
#include <string_view>

#include "app/model/keys.h"

namespace veskaro {

// ComponentColour: the colour names (COLOUR_WHITE "weiss", COLOUR_RED "rot", COLOUR_GREEN
// "gruen", COLOUR_BLUE "blau", in keys.h) and their red, green and blue components.
struct ComponentColour {
  std::string_view name;
  std::array<int, 3> rgb;
};
inline constexpr std::array<ComponentColour, 4> COMPONENT_COLOURS = {{
    {COLOUR_WHITE, {255, 255, 255}},
    {COLOUR_RED, {255, 0, 0}},
    {COLOUR_GREEN, {100, 255, 100}},
    {COLOUR_BLUE, {60, 80, 255}},
}};

// The components of a colour name; white for a name not in the table.
std::array<int, 3> component_colour_rgb(std::string_view colour_name);

// Repaints the component covering cell (x, y) (any cell of its footprint) at its anchor in the
// sheet picture: its footprint square black, then its symbol in the named colour, with the data
// marker when its field 60 holds data; then shows the sheet. On an empty cell, or a cell off the
// grid, only the cell's square is painted black. Sets current_code and the footprint extent to
// the component's. Returns 0.
int draw_component_in_colour(int x, int y, std::string_view colour_name);

}  // namespace veskaro
