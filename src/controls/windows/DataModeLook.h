#pragma once

#include <QStringList>

class QComboBox;
class QEvent;
class QWidget;

// The edit mode of a window, applied by walking its named controls: in VIEW mode inputs are
// locked with the button-face background, in EDIT mode unlocked and white; buttons, check
// boxes and option buttons are enabled or disabled instead. Each window names the controls
// it leaves alone, by name prefix (any letter case) or by whole name, and sets those itself.
struct DataModeRules
{
    QStringList leftAlonePrefixes;
    QStringList leftAloneNames;
};

void ApplyDataMode(QWidget* window, bool editing, const DataModeRules& rules);

// Locks or unlocks one input and gives it the matching background.
void SetInputLocked(QWidget* input, bool locked);

// Whether an event would open a combo box's list or change its choice (clicks, the wheel,
// the arrow and page keys, F4): what a locked combo swallows.
bool ChangesComboChoice(const QEvent* event);
