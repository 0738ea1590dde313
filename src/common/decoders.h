#pragma once

// Stored codes and copy numbers as documents and grids show them. Any other value gives the empty text.

#include "platform/values/text.h"

namespace borvantis {

/// Copies count from 1.
QString decodeCopyNo(int copyNo);
QString decodeMatlCopyNo(int copyNo);
QString decodeDespatchCopyNo(int copyNo);

QString decodeQaStatus(const Text<3>& status);
QString decodeTenqStatus(const Text<1>& status);

} // namespace borvantis
