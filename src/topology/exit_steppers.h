#pragma once
// Exit steppers: put the walker on the connection through which a stream enters or leaves a
// heater, cooler, vessel jacket or coil, or one circuit of a heat exchanger (told from the traced
// flow in cell_flow_direction), and move it once out through that connection. The cell where the
// walker lands, the next component outside, is left in found_x, found_y. When the component has
// no matching connection (no traced flow there, or a code the stepper does not serve) nothing at
// all is written: the walker and found_x, found_y keep their previous values.

namespace veskaro {

// Jacket of the jacketed vessel 121, coil of the evaporator/condenser 151.
void step_out_of_vessel_outlet(int x, int y);
void step_out_of_vessel_inlet(int x, int y);

// The first stream of the heat exchangers 201, 221, 251, 281.
void step_out_of_exchanger_side_circuit_outlet(int x, int y);
void step_out_of_exchanger_side_circuit_inlet(int x, int y);

// The second stream of the heat exchangers 201, 221, 251, 281.
void step_out_of_exchanger_through_circuit_outlet(int x, int y);
void step_out_of_exchanger_through_circuit_inlet(int x, int y);

// Heaters 231, 235 and coolers 241, 245: out with the recorded flow, or against it.
void step_out_of_heater_downstream(int x, int y);
void step_out_of_heater_upstream(int x, int y);

// The top and bottom nozzle of the vertical 3 x 5 vessel anchored at (x, y); no test at all.
void step_out_of_vessel_top(int x, int y);
void step_out_of_vessel_bottom(int x, int y);

}  // namespace veskaro
