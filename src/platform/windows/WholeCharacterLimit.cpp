#include "platform/windows/WholeCharacterLimit.h"

#include <QLineEdit>
#include <QPointer>
#include <QValidator>

namespace {

class WholeCharacterValidator : public QValidator
{
public:
    explicit WholeCharacterValidator(QLineEdit* line) : QValidator(line), m_line(line) {}

    // Only a text at the limit can have been cut by it: any other text, a stored one with a
    // half of its own included, stays as it is.
    State validate(QString& input, int& pos) const override
    {
        if (m_line && input.size() >= m_line->maxLength() && pos > 0 && pos <= input.size()
            && input[pos - 1].isHighSurrogate() && (pos == input.size() || !input[pos].isLowSurrogate())) {
            input.remove(pos - 1, 1);
            --pos;
        }
        return Acceptable;
    }

private:
    QPointer<QLineEdit> m_line;
};

} // namespace

namespace WholeCharacterLimit {

void set(QLineEdit* line, int maxLength)
{
    if (!dynamic_cast<const WholeCharacterValidator*>(line->validator()))
        line->setValidator(new WholeCharacterValidator(line));
    line->setMaxLength(maxLength);
}

}
