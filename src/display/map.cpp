#include "display/display.hpp"

namespace vespra {

MapTableGrid MapTable{};
bool MapTableLoaded = false;
std::array<double, 156> LatitudeTable{};
std::vector<std::uint8_t> MapImage;
bool MapImageReady = false;
int PendingIoError = 0;
std::string PendingIoFile;

void ReserveMapImage() {}
void LoadMapTable() {}
void LoadLatitudeTable() {}
void PlotMap() {}
void RestoreMap() {}
int wrap212(int n) { return n; }
int wrap424(int n) { return n; }
int HoursToColumn(double) { return 1; }
int LongitudeToColumn(double) { return 1; }
int LatitudeToRow(double) { return 1; }

}  // namespace vespra
