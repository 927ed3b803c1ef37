#pragma once
// The two plausibility checks that compare values a formula ties together: every given mass flow
// against the volume flow and density on its line (mass flow = volume flow x density), and every
// kv value against the zeta value of the same component with the nominal diameter on its line
// (zeta = (1000 DN)^4 / 635 / kv^2). The mass-flow check is the one check that opens the
// calculation gate again.

namespace veskaro {

// Scans x = 0..200 outer, y = 0..200 inner, every cell with a mass flow: when a volume flow and a
// density are found on its line and the ratio m / (V rho) lies outside 0.97..1.03, shows message
// 103 and ends with the gate closed. After a scan without mismatch sheet_test_state := "Fliessbild
// ist OK".
void check_mass_flow_against_volume_flow();

// Scans every cell with a kv value and a zeta value: when a nominal diameter is found on its line
// and zeta / z0 lies outside 0.9..1.1, shows message 34 and ends. Never touches the gate. Leaves
// wk_kv_value, wk_zeta_here_value, wk_diameter with its cell and wk_diameter_value as the last
// cell examined set them.
void check_zeta_against_kv();

}  // namespace veskaro
