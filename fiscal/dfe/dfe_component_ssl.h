#pragma once

// The exceptions of the fiscal frame and the certificate/transport enumerations.
#include "fiscal/dfe/dfe_exceptions.h"
#include "platform/net/ssl_types.h"
