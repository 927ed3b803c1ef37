#pragma once
// The pressure-order check, one of the plausibility checks run before every calculation: the
// pressures entered or computed must fall along the traced flow. A point may not have a higher
// pressure than the pressure source upstream of it, nor a lower one than the pressure point
// downstream of it; a pump, fan or compressor may not lose pressure and a steam trap may not gain
// it. Equal pressures always pass.

namespace veskaro {

// Runs the seven passes (points with a pressure, machines, steam traps, then the inlet, outlet,
// trap inlet and trap outlet pressures against their neighbours), each scanning x = 0..200 outer,
// y = 0..200 inner, and shows message 222, 241, 242 or 243 for the first violation; then it ends.
// Sets no flag. Leaves the walker, visited_marks, the query result register and the tee-branch
// slots as its last search left them.
void check_pressure_order();

}  // namespace veskaro
