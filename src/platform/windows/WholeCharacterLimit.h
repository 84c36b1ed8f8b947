#pragma once

class QLineEdit;

// A one-line box's limit of UTF-16 units for what the user types, pastes or drops, which takes
// no character in two. Qt cuts an insert that goes past the limit at the limit's unit, which may
// fall between the halves of a surrogate pair; the first half, left alone before the cursor,
// is taken away again, so the box holds whole characters only.
namespace WholeCharacterLimit {

void set(QLineEdit* line, int maxLength);

}
