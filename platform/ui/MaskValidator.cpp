#include "platform/ui/MaskValidator.h"

namespace platform {

MaskValidator::MaskValidator(const QString& mask, QObject* parent) : QValidator(parent) {
  Case letterCase = Case::Keep;
  for (qsizetype i = 0; i < mask.size(); ++i) {
    const QChar c = mask[i];
    if (c == QLatin1Char('>')) {
      letterCase = Case::Upper;
    } else if (c == QLatin1Char('<')) {
      letterCase = Case::Lower;
    } else if (c == QLatin1Char('\\') && i + 1 < mask.size()) {
      slots_.push_back({Kind::Literal, mask[++i], letterCase});
    } else if (c == QLatin1Char('#') || c == QLatin1Char('9')) {
      slots_.push_back({Kind::Digit, {}, letterCase});
    } else if (c == QLatin1Char('?')) {
      slots_.push_back({Kind::Letter, {}, letterCase});
    } else if (c == QLatin1Char('A') || c == QLatin1Char('a')) {
      slots_.push_back({Kind::LetterOrDigit, {}, letterCase});
    } else if (c == QLatin1Char('&') || c == QLatin1Char('C')) {
      slots_.push_back({Kind::Any, {}, letterCase});
    } else {
      slots_.push_back({Kind::Literal, c, letterCase});
    }
  }
}

bool MaskValidator::fits(const Slot& slot, QChar c) {
  switch (slot.kind) {
    case Kind::Digit:
      return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    case Kind::Letter:
      return c.isLetter();
    case Kind::LetterOrDigit:
      return c.isLetterOrNumber();
    case Kind::Any:
      return c.isPrint();
    case Kind::Literal:
      return c == slot.literal;
  }
  return false;
}

QValidator::State MaskValidator::validate(QString& input, int&) const {
  if (input.size() > static_cast<qsizetype>(slots_.size())) return Invalid;
  for (qsizetype i = 0; i < input.size(); ++i) {
    const Slot& slot = slots_[static_cast<std::size_t>(i)];
    if (slot.letterCase == Case::Upper) input[i] = input[i].toUpper();
    if (slot.letterCase == Case::Lower) input[i] = input[i].toLower();
    if (!fits(slot, input[i])) return Invalid;
  }
  return Acceptable;
}

}  // namespace platform
