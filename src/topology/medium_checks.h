#pragma once
// The medium, phase and range checks among the plausibility checks run before every
// calculation: the coil temperatures of every evaporator/condenser, the phase at fans,
// compressors, pumps and evaporator/condenser nozzles, the temperatures and pressures of water,
// condensate and saturated steam against the range of the property tables, and pressure and
// temperature of condensate and saturated steam against the saturation curve. Each shows at most
// one message, for the first problem it meets, and none touches sheet_test_state.

namespace veskaro {

// Coil inlet and outlet temperatures of every evaporator/condenser (code 151) against its vessel
// temperature and against each other, by its mode in field 34 (messages 210 to 213).
void check_evaporator_condenser_temperatures();
// No liquid at fans (111) and compressors (112), no steam (109) or gas (110) at pumps, only steam
// above (228) and only condensate below (227) an evaporator/condenser.
void check_phase_at_machines();
// Temperatures of water (194, 195) and condensate (201, 202), pressure (198, 199) and temperature
// (196, 197) of saturated steam within the property tables.
void check_water_steam_ranges();
// Pressure and temperature of condensate and saturated steam on the saturation curve (102).
void check_steam_pressure_temperature();

}  // namespace veskaro
