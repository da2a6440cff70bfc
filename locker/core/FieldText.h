#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace locker {

// A value the user typed into a name, password or mail field would shift the
// preferences record's fields if it held the record's separator "<del>", the
// lists' TAB or any other control character (CR, LF, DEL, ...). Every window
// checks such a value here where it enters and refuses it.
bool fieldTextAllowed(std::string_view text);

// `text` with each control character (CR, LF, TAB, DEL, ...) written as a
// space, for a line made of values from outside.
std::string controlsAsSpaces(std::string text);

// Thrown where a value that fieldTextAllowed refuses would be stored.
struct FieldTextError : std::invalid_argument {
  FieldTextError() : std::invalid_argument("text holds a separator or control character") {}
};

}  // namespace locker
