// humidity-cli: the calculator's results for one reading given on the command
// line, for logged readings (TAB-separated lines or CSV), and printable
// humidity tables.

#include "cli/arguments.h"
#include "system/descriptors.h"

int main(int argc, char* argv[])
{
    humidity::system::prepareStandardStreams();
    return humidity::cli::run(humidity::system::arguments(argc, argv));
}
