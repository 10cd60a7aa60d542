#include "display/display.hpp"

namespace vespra {

MapCell ZoomCentre{106, 78};

}  // namespace vespra
