#pragma once

#include <QString>
#include <QValidator>

#include <vector>

namespace platform {

// A field's input mask in the class library's notation (# a digit, ? a
// letter, A or a a letter or digit, & or C any character, > and < upper or
// lower case from there on, \ makes the next one literal; other characters
// stand for themselves), checked as text is typed: the field takes any text
// that fills the mask from its start, so it edits as a plain text field does
// (End, BackSpace, Delete, selections), with no placeholders in it.
class MaskValidator : public QValidator {
 public:
  MaskValidator(const QString& mask, QObject* parent);

  State validate(QString& input, int& pos) const override;
  // The most characters the mask has room for.
  int capacity() const { return static_cast<int>(slots_.size()); }

 private:
  enum class Kind { Digit, Letter, LetterOrDigit, Any, Literal };
  enum class Case { Keep, Upper, Lower };
  struct Slot {
    Kind kind;
    QChar literal;
    Case letterCase;
  };
  static bool fits(const Slot& slot, QChar c);

  std::vector<Slot> slots_;
};

}  // namespace platform
