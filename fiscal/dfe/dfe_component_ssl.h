#pragma once

// The exception of the fiscal frame and the certificate/transport enumerations.
#include "fiscal/dfe/ssl_types.h"
