#include "app/program.h"

int main(int argc, char** argv) { return gy::RunProgram(argc, argv); }
