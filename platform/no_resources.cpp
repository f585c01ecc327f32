// The module of a program linked without resources: an empty one. In a file of its own, so that
// the linker takes it out of the layer's archive only when no generated module is linked; weak,
// so that the generated one wins wherever both meet. Windows' linker, unlike Linux's, leaves no
// missing weak symbol null, so a declaration alone would not do.
#include "platform/resource_module.h"

extern const Module quillfenExecutableModule __attribute__((weak)) = {nullptr, 0};
