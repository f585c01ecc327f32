// The module of a program linked without resources: an empty one. In a file of its own, so that
// the linker takes it out of the layer's archive only when no generated module is linked. Not a
// weak symbol: Windows' linker neither leaves a missing one null nor takes a weak definition
// out of an archive, and one defined in the file that uses it it links to a wrong address.
#include "platform/resource/resource_module.h"

const Module quillfenExecutableModule{nullptr, 0};
