#include "launch/launch.hpp"

int main(int argc, char** argv) { return vespra::launch::Main(argc, argv); }
