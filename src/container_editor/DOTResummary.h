#pragma once

#include "platform/value/Value.h"

// Writes the summary of the containers of one DOT description line (those on the manifest
// with that DOT key, led by the given container) into the line's row at once. Nothing when
// no container is on the line.
void ResummarizeDOTDescription(const Value& manifestKey, const Value& dotKey, const Value& packageKey);
