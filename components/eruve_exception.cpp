#include "components/eruve_exception.h"
