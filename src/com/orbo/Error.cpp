#include "com/orbo/Error.h"
