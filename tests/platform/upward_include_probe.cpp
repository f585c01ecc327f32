// Built only by the test that expects it to fail: a target that links the drawing room must not
// see the headers of the window room above it.
#include "platform/window/cwnd.h"
