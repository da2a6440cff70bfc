#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// The run-time error kinds that program code tells apart in its handlers.
struct RuntimeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
struct NilObjectException : RuntimeError {
  NilObjectException() : RuntimeError("Nil object") {}
  using RuntimeError::RuntimeError;
};
struct OutOfBoundsException : RuntimeError {
  OutOfBoundsException() : RuntimeError("Out of bounds") {}
  using RuntimeError::RuntimeError;
};
struct TypeMismatchException : RuntimeError {
  TypeMismatchException() : RuntimeError("Type mismatch") {}
  using RuntimeError::RuntimeError;
};
struct StackOverflowException : RuntimeError {
  StackOverflowException() : RuntimeError("Stack overflow") {}
  using RuntimeError::RuntimeError;
};
// std::bad_alloc stands for the out-of-memory kind.

}  // namespace platform
