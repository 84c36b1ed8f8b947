#pragma once

#include "support/WindowInput.h"

#include <gtest/gtest.h>

// A completing box of a window (a lookup combo, an auto-fill combo or a type-ahead combo box),
// an entry of its list, a start of an entry that the box completes to a longer one, and the
// form the window gives what is typed on leaving, where it has one.
struct CompletingInput
{
    const char* name;
    const char* entry;
    const char* start;
    QString (*form)(const QString& typed) = nullptr;
};

namespace completing_boxes {

inline QString otherCase(const QString& text)
{
    QString swapped = text;
    for (QChar& c : swapped)
        c = c.isUpper() ? c.toLower() : c.toUpper();
    return swapped;
}

} // namespace completing_boxes

// Types the inputs that could mix what the keys said with what the list holds into each box,
// key by key, and leaves it by Tab: a start then Delete, which takes the completion away; the
// entry in other letter case; the entry typed on past its end, in other letter case; a text
// that begins no entry. Each box shows the keys as typed or the entry they name, never a mix of
// the two and never another entry. After each input the entry is typed and left again, so that
// a refusal does not keep the focus from the next. Names each box and input that failed.
inline ::testing::AssertionResult CompletingBoxesShowTheKeysOrTheirEntry(QWidget* window,
                                                                         std::initializer_list<CompletingInput> boxes)
{
    using completing_boxes::otherCase;
    ::testing::Message wrong;
    bool failed = false;
    for (const CompletingInput& box : boxes) {
        const QString entry = QString::fromLatin1(box.entry);
        const struct {
            QString keys;
            bool mayNameTheEntry;
        } inputs[] = {
            {QString::fromLatin1(box.start) + u'\x7f', false},
            {otherCase(entry), true},
            {otherCase(entry + u'z'), false},
            {QStringLiteral("Qq-9"), false},
        };
        for (const auto& input : inputs) {
            const QByteArray keys = input.keys.toLatin1();
            const KeysLeftBy typed{keys.constData(), LeaveBy::Tab, ""};
            const QString shown = TypeKeyByKeyAndLeave(window, box.name, typed);
            QString asTyped = QString(input.keys).remove(u'\x7f');
            if (box.form)
                asTyped = box.form(asTyped);
            if (shown != asTyped && !(input.mayNameTheEntry && shown == entry)) {
                failed = true;
                wrong << '\n' << box.name << ": " << typed << " shows \"" << shown.toStdString() << '"';
            }
            TypeKeyByKeyAndLeave(window, box.name, {box.entry, LeaveBy::Tab, box.entry});
        }
    }
    if (!failed)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong;
}
