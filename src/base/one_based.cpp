// The end of a program that indexed a table counted from 1 outside its bounds.
#include "base/one_based.hpp"

#include <cstdio>
#include <cstdlib>

namespace vespra {

void OneBasedIndexFault(int index, int size) {
    std::fprintf(stderr, "vespra: table index %d outside 1..%d\n", index, size);
    std::abort();
}

}  // namespace vespra
