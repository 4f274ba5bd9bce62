#include "fiscal/nfe/print/danfe_nfe.h"

#include <gtest/gtest.h>
