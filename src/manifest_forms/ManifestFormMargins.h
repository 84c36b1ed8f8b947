#pragma once

class Report;

// Every manifest form, and the Materials Shipping Record, prints with 0.3 inch top and
// bottom margins and 0.5 inch side margins.
void SetManifestFormMargins(Report& report);
