#pragma once

// All that a layout needs.

#include "platform/print/blocks.h"
#include "platform/print/stationery.h"
#include "platform/print/table.h"
