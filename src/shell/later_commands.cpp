// Main Menu commands whose subsystems are still to come: each returns to the
// Main Menu at once, leaving everything as it was.
namespace vespra {

void LoadCurveCommand() {}
void PositionCommand() {}
void MarkLocationCommand() {}
void SolveCommand() {}
void MufCommand() {}
void GreatCircleCommand() {}
void ClockOptionsMenu() {}

}  // namespace vespra
